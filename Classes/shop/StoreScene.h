#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/StorePrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "shop/GiftPaneDelegate.h"
#include "shop/ItemPaneDelegate.h"
#include "shop/RewardPaneDelegate.h"

class VipTaskModel;

// The store (scene 22): goods of the zone's shop table in an items and a gifts pane, bought through the
// purchase dialog, and the achievements in a rewards pane; the gems and two token counts below. It reopens on
// the pane last shown.
class StoreScene : public engine::InputLayer,
                   public engine::ActionBinder,
                   public engine::MemberBinder,
                   public engine::LayoutLoaded,
                   public HasLayoutMembers {
 public:
  enum Pane { kRewards = 0, kItems = 1, kGifts = 2 };
  static constexpr const char* kLayout = "CCBPublish/CCB/ShopMenu.ccbi";

  // The pane selected when the store opens; every selection stores its pane here.
  static inline Pane defaultPane = kItems;

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static StoreScene* create();
  StoreScene();
  ~StoreScene() override;
  void onEnter() override;
  void onExit() override;

  void selectPane(Pane pane);
  void updateUI() { updateLowerPart(); }
  // The gems, and each token label the count of the item its tag names.
  void updateLowerPart();
  // Opens the purchase dialog of a row on this screen.
  void buyClicked(StorePrototype row);

  void closeClicked(engine::Node* sender);
  void payClicked(engine::Node* sender);

  // Null until the pane has been shown (the rewards pane: until its tasks came).
  engine::CellList* paneTable(Pane pane) const;
  const ItemPaneDelegate& itemSource() const { return _items; }
  const GiftPaneDelegate& giftSource() const { return _gifts; }
  const RewardPaneDelegate& rewardSource() const { return _rewards; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::CellList* makeTable(engine::CellSource* source);
  // Null for the rewards pane, whose table comes with its tasks.
  engine::CellList* createPaneTable(Pane pane);
  void onItemBought();
  void onTasksUpdated();
  void onGotReward();

  ItemPaneDelegate _items;
  GiftPaneDelegate _gifts;
  RewardPaneDelegate _rewards;
  std::shared_ptr<VipTaskModel> _model;       // shared with the rewards source
  std::map<Pane, engine::TapItem*> _buttons;  // not retained: parts of the layout tree
  std::map<Pane, engine::Retained<engine::CellList>> _tables;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewHolder = nullptr;
  engine::Node* _curGem = nullptr;
  engine::Node* _token1Num = nullptr;
  engine::Node* _token2Num = nullptr;
  engine::TapItem* _rewardButton = nullptr;
  engine::TapItem* _itemButton = nullptr;
  engine::TapItem* _giftButton = nullptr;
  LayoutMembers _members;
};

class StoreSceneBuilderLoader : public NodeLoader<StoreSceneBuilderLoader, StoreScene, engine::LayerBuilder> {};
