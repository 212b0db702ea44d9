/*
 * Builds the dialog that shows the cards of a ten-fold draw in fixed slots. The constructor
 * registers one icon and one rarity node per slot, bindMember stores them, and setCards fills them
 * in card order, so it belongs after loading. Back and draw-again run callbacks held here; other
 * taps and nodes are left to ConfirmDialog.
 */
#include "shop/LotteryMultiResultLayer.h"

#include "base/LoadCCB.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogClosing.h"
#include "runtime/HeroRarity.h"
#include "shop/ShopLayout.h"

LotteryMultiResultLayer* LotteryMultiResultLayer::make() {
  return dynamic_cast<LotteryMultiResultLayer*>(loadCCB(kLayout));
}

LotteryMultiResultLayer* LotteryMultiResultLayer::make(std::list<Card> cards) {
  LotteryMultiResultLayer* layer = make();
  if (layer) layer->setCards(std::move(cards));
  return layer;
}

LotteryMultiResultLayer* LotteryMultiResultLayer::create() {
  return engine::makeAutoreleased<LotteryMultiResultLayer>();
}

LotteryMultiResultLayer::LotteryMultiResultLayer() {
  for (int i = 0; i < kSlots; ++i) {
    // Layout names count from 1 and the arrays from 0: slot 0 is "_icon1" and slot 9 is "_icon10".
    _own.add("_icon" + std::to_string(i + 1), &_icons[i]);
    _own.add("_rarity" + std::to_string(i + 1), &_rarities[i]);
  }
}

void LotteryMultiResultLayer::setCards(std::list<Card> cards) {
  int i = 0;
  for (const Card& card : cards) {
    // With twelve cards the last two are dropped; with three, slots 3 to 9 keep what the layout
    // gave them.
    if (i >= kSlots) break;
    // A card without a small texture leaves the slot's picture unchanged, yet i still advances, so
    // later cards keep their places.
    if (_icons[i])
      if (engine::Texture* small = card.getSmallIconTexture()) _icons[i]->setTexture(small);
    if (_rarities[i]) _rarities[i]->setRatity(static_cast<ERarity::Enum>(card.rarity));
    ++i;
  }
}

void LotteryMultiResultLayer::backClicked(engine::Node*) { scheduleOnceAndRelease(_back); }

void LotteryMultiResultLayer::gachaAgainClicked(engine::Node*) { scheduleOnceAndRelease(_again); }

engine::ActionBinder::TapHandler LotteryMultiResultLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this)) {
    if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
    if (name == "gachaAgainClicked") return [this](engine::Node* sender) { gachaAgainClicked(sender); };
  }
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler LotteryMultiResultLayer::bindButton(engine::RefCounted* target,
                                                                        const std::string& name) {
  // Other names must skip this wrapping, or the handlers of ConfirmDialog::bindButton would never
  // be asked for.
  if (target == static_cast<engine::RefCounted*>(this) && (name == "backClicked" || name == "gachaAgainClicked"))
    return shop_layout::buttonOf(bindTap(target, name));
  return ConfirmDialog::bindButton(target, name);
}

bool LotteryMultiResultLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target == static_cast<engine::RefCounted*>(this) && _own.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
