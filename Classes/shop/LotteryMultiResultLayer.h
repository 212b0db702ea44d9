#pragma once

#include <list>
#include <string>

#include "base/CallbackHelper.h"
#include "data/Card.h"
#include "runtime/ConfirmDialog.h"

class HeroRarity;
namespace engine {
class Sprite;
}

// Ten drawn heroes at a glance: the small picture and rarity of each, with back and draw-again buttons.
class LotteryMultiResultLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroGotTen.ccbi";
  static constexpr int kSlots = 10;

  static LotteryMultiResultLayer* make();
  static LotteryMultiResultLayer* make(std::list<Card> cards);
  static LotteryMultiResultLayer* create();
  LotteryMultiResultLayer();

  // The first ten cards in order; the rest are ignored.
  void setCards(std::list<Card> cards);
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
  engine::Sprite* _icons[kSlots] = {};
  HeroRarity* _rarities[kSlots] = {};
  LayoutMembers _own;
};

class LotteryMultiResultLayerLoader
    : public NodeLoader<LotteryMultiResultLayerLoader, LotteryMultiResultLayer, engine::LayerBuilder> {};
