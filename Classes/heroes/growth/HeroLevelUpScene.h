/*
 * Declares the level-up screen as a single layer that also serves as its own layout binder, grid
 * source, grid listener and timeline listener. The rules of choice and the experience arithmetic
 * live in the HeroLevelUpSelection held by value, and the scene forwards index and experience
 * calls to it inline. The scene itself keeps the widgets, the table of layout names and the state
 * of the effect. The loader at the end makes the class available to layout files.
 */
#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "heroes/growth/HeroLevelUpSelection.h"
#include "runtime/HeroRarity.h"

namespace engine {
// Used here only by reference and by pointer, so a forward declaration is enough and the headers
// stay out of this one.
class HttpResult;
class Timelines;
}  // namespace engine

// Scene 14: a grid of the player's cards, the chosen hero with its predicted level and experience bar, twelve
// food slots, the gold held and the cost. The level-up is confirmed in a dialog, sent to the server, and played
// as an effect chain, with a tip when the level changed.
class HeroLevelUpScene : public engine::InputLayer,
                         public engine::MemberBinder,
                         public engine::ActionBinder,
                         public engine::CellSource,
                         public engine::CellListener,
                         public engine::LayoutLoaded,
                         public engine::TimelineListener,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroLevelUpLayer.ccbi";
  static constexpr const char* kHelpLayout = "CCBPublish/CCB/HeroLevelUpDetailed.ccbi";
  static constexpr int kConfirmTag = 100;
  static constexpr int kColumns = 4;
  static constexpr int kSlotIconTag = 1;

  // A new scene holding the screen as its first child.
  static engine::Scene* scene();
  static HeroLevelUpScene* create();
  HeroLevelUpScene();

  void reloadCardList();
  // The owned hero becomes the target; food choice follows.
  void setDefaultCard(int uid);
  // Forwards the index only: the selection records the entry and its uid, but its state does not
  // change. setDefaultCard of the selection is the call that also enters food choice.
  void setActiveCardIdx(int index) { _selection.setActiveCardIdx(index); }
  // Summed again from the chosen foods on each call, so it follows a change of foods or of the
  // role level without a cached value to refresh.
  int calculateExp() const { return _selection.calculateExp(); }
  void cellTouched(int index);

  void homeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void helpClicked(engine::Node* sender);
  void levelUpClicked(engine::Node* sender);
  void activeCardClicked(engine::Node* sender);
  void autoPlaceClicked(engine::Node* sender);
  void requestLevelUp();
  void onHttpRequestCompleted(const engine::HttpResult& response);
  void onRoleUpdate();
  void updateUI();
  void playEffect();
  void enableTouchables(bool on);

  // Read-only access: code outside the class can change the choice only through the scene's own
  // methods.
  const HeroLevelUpSelection& selection() const { return _selection; }
  int effectCounter() const { return _effectCounter; }
  // Borrowed, not owned by the caller, and null until the scene has set it.
  engine::Timelines* timelines() const { return _timelines; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;
  void onTimelineCompleted(const std::string& name) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showHint(const char* key);
  void reloadGrid();
  void effectEnded();

  // The foods in it are indexes into its entries. Its reload finds the target again by uid but
  // leaves the food indexes as they are, so they refer to the old order until cleared.
  HeroLevelUpSelection _selection;
  int _addedExp = 0;
  int _effectCounter = 0;
  // A copy by value, so it keeps its data when the selection rebuilds its entries; a pointer from
  // targetCard() would dangle after that.
  Card _savedTarget;
  engine::Timelines* _timelines = nullptr;  // the layout root's; lives as long as the screen
  // These two are held by reference count, so they stay valid even when taken out of the node
  // tree.
  engine::Retained<engine::CellGrid> _grid;
  engine::Retained<engine::ProgressFill> _expBar;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  // The raw pointers from here on start as null, so a part that has not been set must be tested
  // for before use.
  engine::Node* _goldLabel = nullptr;
  engine::Node* _coinLabel = nullptr;
  engine::Sprite* _expBarSprite = nullptr;
  engine::Node* _levelLabel = nullptr;
  engine::Node* _tipsLabel1 = nullptr;
  engine::Node* _tipsLabel2 = nullptr;
  engine::Sprite* _mainHeroImage = nullptr;
  engine::Sprite* _mainHeroMaskImage = nullptr;
  engine::ImageTapItem* _levelUpMenuItem = nullptr;
  // Sized from the selection's food limit, so index i can stand for the i-th food and a new limit
  // resizes both. The braces start each pointer as null.
  std::array<engine::Node*, HeroLevelUpSelection::kMostFoods> _effectBalls{};
  HeroRarity* _heroRarityBG = nullptr;
  engine::PushButton* _autoPlaceButton = nullptr;
  engine::Node* _autoPlaceLabel = nullptr;
  engine::PushButton* _activeHeroButton = nullptr;
  LayoutMembers _members;
};

// Passes itself to the template base, which gets the node class and the builder as types; nothing
// needs overriding here.
class HeroLevelUpSceneLoader : public NodeLoader<HeroLevelUpSceneLoader, HeroLevelUpScene, engine::LayerBuilder> {};
