/*
 * Ties the nodes and taps of one layout to a hero dialog. The static factories load the layout,
 * bindMember fills the node pointers through the name table, and setHero and the hide methods act
 * on them afterwards. The bind overrides take their own names first and leave the others to
 * ConfirmDialog.
 */
#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "data/Card.h"
#include "runtime/ConfirmDialog.h"

class HeroRarity;
namespace engine {
class ImageTapItem;
}

// One drawn hero: name, title, rarity and picture, with confirm, back and draw-again buttons that can each be
// hidden with their label.
class LotteryGotHeroLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroGot.ccbi";

  static LotteryGotHeroLayer* make();
  // Null when the layout gives no such layer, so the result needs a check before use.
  static LotteryGotHeroLayer* make(const Card& card);
  // The confirm callback too.
  static LotteryGotHeroLayer* make(const Card& card, CallbackHelper* confirm);
  static LotteryGotHeroLayer* create();
  LotteryGotHeroLayer();

  void setHero(const Card& card);
  void hideConfirmButton(bool hide);
  void hideBackButton(bool hide);
  void hideGachaAgainButton(bool hide);
  // Independent of hideGachaAgainButton, which leaves the tips as they are.
  void hideGachaAgainTips(bool hide);
  // Retained, each released after its first use.
  void setGachaAgainCallBack(CallbackHelper* callback) { _again = callback; }
  void setBackCallBack(CallbackHelper* callback) { _back = callback; }

  void backClicked(engine::Node* sender);
  void gachaAgainClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _own; }

 private:
  engine::Retained<CallbackHelper> _again;
  engine::Retained<CallbackHelper> _back;
  // Not retained: parts of the layout tree.
  engine::Node* _heroNameLabel = nullptr;
  engine::Node* _heroTitleLabel = nullptr;
  HeroRarity* _heroRarityIcon = nullptr;
  HeroRarity* _heroRarityBG = nullptr;
  engine::ImageTapItem* _heroImage = nullptr;
  engine::Node* _backButton = nullptr;
  engine::Node* _confimButton = nullptr;
  engine::Node* _gachaAgainButton = nullptr;
  engine::Node* _backButtonLabel = nullptr;
  engine::Node* _confimButtonLabel = nullptr;
  engine::Node* _gachaAgainLabel = nullptr;
  engine::Node* _gachaAgainTips = nullptr;
  // Filled by the constructor with the addresses of the pointers above, so the table is tied to
  // this one object.
  LayoutMembers _own;
};

class LotteryGotHeroLayerLoader
    : public NodeLoader<LotteryGotHeroLayerLoader, LotteryGotHeroLayer, engine::LayerBuilder> {};
