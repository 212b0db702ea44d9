/*
 * Builds the dialog for one drawn hero from its layout and fills in the card. The constructor
 * registers each node pointer under its layout name, bindMember stores the nodes under those
 * names, and setHero and the hide methods then work on the stored pointers, so they belong after
 * the layout has been loaded. Taps on back and draw-again run a callback held here; other names go
 * on to ConfirmDialog.
 */
#include "shop/LotteryGotHeroLayer.h"

#include "base/LoadCCB.h"
#include "engine/ui/ImageTapItem.h"
#include "runtime/DialogClosing.h"
#include "runtime/HeroRarity.h"
#include "shop/GachaHero.h"
#include "shop/ShopLayout.h"

// The cast gives null when the layout's root is of another class, and the overloads below hand
// that null on to the caller.
LotteryGotHeroLayer* LotteryGotHeroLayer::make() { return dynamic_cast<LotteryGotHeroLayer*>(loadCCB(kLayout)); }

LotteryGotHeroLayer* LotteryGotHeroLayer::make(const Card& card) {
  LotteryGotHeroLayer* layer = make();
  if (layer) layer->setHero(card);
  return layer;
}

LotteryGotHeroLayer* LotteryGotHeroLayer::make(const Card& card, CallbackHelper* confirm) {
  LotteryGotHeroLayer* layer = make(card);
  if (layer) layer->setConfirmCallback(confirm);
  return layer;
}

LotteryGotHeroLayer* LotteryGotHeroLayer::create() { return engine::makeAutoreleased<LotteryGotHeroLayer>(); }

LotteryGotHeroLayer::LotteryGotHeroLayer() {
  _own.add("_heroNameLabel", &_heroNameLabel);
  _own.add("_heroTitleLabel", &_heroTitleLabel);
  _own.add("_heroRarityIcon", &_heroRarityIcon, true);
  _own.add("_heroRarityBG", &_heroRarityBG, true);
  _own.add("_heroImage", &_heroImage);
  _own.add("_backButton", &_backButton);
  // The spelling is part of the key: bindMember finds the pointer by this exact string, so it can
  // change only together with the layout.
  _own.add("_confimButton", &_confimButton);
  _own.add("_gachaAgainButton", &_gachaAgainButton);
  _own.add("_backButtonLabel", &_backButtonLabel, true);
  _own.add("_confimButtonLabel", &_confimButtonLabel, true);
  _own.add("_gachaAgainLabel", &_gachaAgainLabel, true);
  _own.add("_gachaAgainTips", &_gachaAgainTips, true);
}

void LotteryGotHeroLayer::setHero(const Card& card) {
  gacha_hero::showNameAndTitle(card, _heroNameLabel, _heroTitleLabel);
  gacha_hero::showRarity(card, _heroRarityIcon);
  // Icon and background are separate nodes, so both take the rarity of the same card.
  gacha_hero::showRarity(card, _heroRarityBG);
  gacha_hero::showImage(card, _heroImage);
}

void LotteryGotHeroLayer::hideConfirmButton(bool hide) {
  // The flag is inverted because show takes visibility: hide == true becomes show(..., false), for
  // the button and its label alike.
  shop_layout::show(_confimButton, !hide);
  shop_layout::show(_confimButtonLabel, !hide);
}

void LotteryGotHeroLayer::hideBackButton(bool hide) {
  shop_layout::show(_backButton, !hide);
  shop_layout::show(_backButtonLabel, !hide);
}

void LotteryGotHeroLayer::hideGachaAgainButton(bool hide) {
  shop_layout::show(_gachaAgainButton, !hide);
  shop_layout::show(_gachaAgainLabel, !hide);
}

void LotteryGotHeroLayer::hideGachaAgainTips(bool hide) { shop_layout::show(_gachaAgainTips, !hide); }

void LotteryGotHeroLayer::backClicked(engine::Node*) { scheduleOnceAndRelease(_back); }

void LotteryGotHeroLayer::gachaAgainClicked(engine::Node*) { scheduleOnceAndRelease(_again); }

engine::ActionBinder::TapHandler LotteryGotHeroLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this)) {
    // The handler captures a plain this and does not keep the layer alive.
    if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
    if (name == "gachaAgainClicked") return [this](engine::Node* sender) { gachaAgainClicked(sender); };
  }
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler LotteryGotHeroLayer::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  // Just these two names are wrapped from bindTap; the rest must reach ConfirmDialog::bindButton,
  // which would be bypassed if each name were wrapped here.
  if (target == static_cast<engine::RefCounted*>(this) && (name == "backClicked" || name == "gachaAgainClicked"))
    return shop_layout::buttonOf(bindTap(target, name));
  return ConfirmDialog::bindButton(target, name);
}

bool LotteryGotHeroLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Names not registered here are offered to ConfirmDialog, so its own nodes can bind from the
  // same layout.
  if (target == static_cast<engine::RefCounted*>(this) && _own.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
