/*
 * Shows one prize and passes the player's taps on to the scene, which keeps the count of picks.
 * resetCard() must run before a tap has any effect, since it supplies the scene. cardClicked()
 * then toggles between choose() and dismiss(), and both report to the scene; after the draw the
 * scene itself calls choose(), addGot() or addMask() to reveal the result. updateUI() redraws the
 * card from its stored fields.
 */
#include "shop/TwistedFateCard.h"

#include "data/GenericItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/AnimationUtil.h"
#include "runtime/HeroRarity.h"
#include "shop/ShopLayout.h"
#include "shop/TwistedFateScene.h"

namespace {

// The ranges are inclusive: 699999 uses the avatar picture, 700000 the icon.
bool showsAvatar(int id) { return (id >= 500000 && id <= 699999) || (id >= 800000 && id <= 899999); }

bool isCurrency(int id) { return id == 999996 || id == 999998 || id == 999999; }

}  // namespace

TwistedFateCard* TwistedFateCard::create() { return engine::makeAutoreleased<TwistedFateCard>(); }

TwistedFateCard::TwistedFateCard() {
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_text", &_text);
  _members.add("_chosenLabel", &_chosenLabel);
  _members.add("_gotLabel", &_gotLabel);
  _members.add("_mask", &_mask);
}

// The chosen and masked flags are left alone, so a chosen card that the scene resets to a won
// prize keeps its mark.
void TwistedFateCard::resetCard(TwistedFateScene* scene, int itemId, int count) {
  _scene = scene;
  _itemId = itemId;
  _count = count;
  updateUI();
}

std::string TwistedFateCard::prizeText(int itemId, int count) {
  // 999998 with a count of 50 gives "X50", and a count of 1 still gives "X1". Another item gives
  // its bare name for 1 and the name followed by "X3" for 3; with no table row the name is empty.
  if (isCurrency(itemId)) return "X" + std::to_string(count);
  const GenericItem* row = GenericItem::getGenericItem(itemId);
  std::string name = row ? row->getLocalizedName() : std::string();
  return count < 2 ? name : name + "X" + std::to_string(count);
}

void TwistedFateCard::updateUI() {
  shop_layout::show(_gotLabel, false);
  shop_layout::show(_mask, _masked);
  shop_layout::show(_chosenLabel, _chosen);
  const GenericItem* row = GenericItem::getGenericItem(_itemId);
  ERarity::Enum rarity = row ? row->getRarity() : ERarity::None;
  // Without a row or a texture the icon keeps the picture it had.
  if (_icon && row) {
    engine::Texture* picture = showsAvatar(_itemId) ? row->getAvatarTexture(rarity) : row->getIconTexture();
    if (picture) _icon->setTexture(picture);
  }
  if (_rarity) _rarity->setRatity(rarity);
  if (_text) setLabelText(_text, prizeText(_itemId, _count));
}

void TwistedFateCard::choose() {
  if (!_scene) return;
  // After the draw this just sets the mark; reporting to the scene would treat the reveal as
  // another pick.
  if (_scene->state() == TwistedFateScene::kDrawn) {
    _chosen = true;
    updateUI();
    return;
  }
  // A pick beyond the allowance leaves the card as it was; the scene tells why.
  if (_scene->state() == TwistedFateScene::kPicking) {
    playCCBAnimation(this, "ChooseCard");
    _chosen = true;
    updateUI();
  }
  // Comes last because it may move the scene to kAllPicked, and the test above must see the state
  // from before the pick.
  _scene->drawnOneCard();
}

void TwistedFateCard::dismiss() {
  playCCBAnimation(this, "DefaultBack");
  // Lowers the scene's count, so call dismiss() just for a chosen card, as cardClicked() does.
  if (_scene) _scene->withDrawnOneCard();
  _chosen = false;
  updateUI();
}

void TwistedFateCard::addGot() { playCCBAnimation(this, "PickUp"); }

void TwistedFateCard::addMask() {
  playCCBAnimation(this, "BackTurnFront");
  // Nothing in this class clears the flag, so the mask survives later refreshes.
  _masked = true;
  updateUI();
}

void TwistedFateCard::cardClicked(engine::Node*, int) {
  if (!_scene) return;
  int state = _scene->state();
  // Taps made while the candidates are awaited or after the draw are dropped.
  if (state != TwistedFateScene::kPicking && state != TwistedFateScene::kAllPicked) return;
  if (_chosen) {
    dismiss();
  } else {
    choose();
  }
}

engine::ActionBinder::TapHandler TwistedFateCard::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "cardClicked")
    return [this](engine::Node* sender) { cardClicked(sender, 0); };
  return {};
}

engine::ActionBinder::ButtonHandler TwistedFateCard::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "cardClicked")
    return [this](engine::Node* sender, int events) { cardClicked(sender, events); };
  return {};
}

bool TwistedFateCard::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
