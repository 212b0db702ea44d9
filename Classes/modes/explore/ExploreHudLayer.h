#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "runtime/NumberCircle.h"

class ExploreScene;

// The heads-up display over the explore map: gold, level, box counts, the two energy bars and the experience
// bar, map and player names, the win/loss counters, the notice badge and the walk, hero, home, team, items,
// quit, map and notice buttons. It shows the screen's message boxes and plays its pick-up timelines.
class ExploreHudLayer : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ExploreHud.ccbi";
  static constexpr float kBarSeconds = 0.4f;

  static ExploreHudLayer* create();
  ExploreHudLayer();
  ~ExploreHudLayer() override;

  // Not retained: the scene holds both.
  void setExploreLayer(ExploreScene* layer) { _exploreLayer = layer; }
  ExploreScene* exploreLayer() const { return _exploreLayer; }

  void goClicked(engine::Node* sender);
  void rotateHeroClicked(engine::Node* sender);
  void homeClicked(engine::Node* sender);
  void chooseClicked(engine::Node* sender);
  void moreClicked(engine::Node* sender);
  void quitClicked(engine::Node* sender);
  void teamClicked(engine::Node* sender);
  void mapClicked(engine::Node* sender);
  void noticeClicked(engine::Node* sender);

  // The items dialog over the map; the HUD's buttons come back with its back button.
  void popItemsUI();
  void updateHudContent(int gold, int level, int smallBoxes, int bigBoxes, int energy, int maxEnergy, int pkPoint,
                        int maxPkPoint, int exp, int maxExp);
  void updateWinRate(int wins, int losses, bool animate);
  void updateNoticeNum();
  void updateRotateHeroButton();
  void enableHudButtons();
  void disableHudButtons();
  // The opening map keeps only go, choose and OK.
  void adjustForOpenShow();
  void showChooseButton();
  void hideChooseButton();
  void showOkButton();
  void hideOkButton();
  void playGoldAnimation();
  // Plays "pickupbox1" or "pickupbox2"; the callback runs once when it completes.
  void playTreasureBox(const std::string& name, CallbackHelper* callback);
  void playWinLose(bool won);
  // A message box over the HUD; the callback (may be null) runs on its confirmation.
  void error(const std::string& message, CallbackHelper* callback);
  void error(const std::string& message) { error(message, nullptr); }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

  engine::ProgressFill* redBar() const { return _redBar; }
  engine::ProgressFill* greenBar() const { return _greenBar; }
  engine::ProgressFill* expBar() const { return _expBarFill; }
  engine::TapItem* button(const std::string& member) const;

 private:
  void onTimelineCompleted(const std::string& name);
  void setButtons(bool enabled);
  // Adds a dialog over the HUD, whose back or cancel gives the buttons back.
  template <class Dialog>
  void showOver(Dialog* dialog);
  void refreshFromUser();

  ExploreScene* _exploreLayer = nullptr;
  int _rememberedLevel = 0;
  int _lastWins = 0, _lastLosses = 0;
  engine::Retained<CallbackHelper> _boxCallback;
  bool _introPlayed = false;
  engine::ProgressFill* _redBar = nullptr;  // not retained: parts of the layout tree, like the members
  engine::ProgressFill* _greenBar = nullptr;
  engine::ProgressFill* _expBarFill = nullptr;

  engine::Node* _top = nullptr;
  engine::TapItem* _noticeMenuItem = nullptr;
  NumberCircle* _noticeNum = nullptr;
  engine::Node* _noticeMessage = nullptr;
  engine::TapItem* _goButton = nullptr;
  engine::TapItem* _rotateHeroButton = nullptr;
  engine::TapItem* _homeButton = nullptr;
  engine::TapItem* _chooseButton = nullptr;
  engine::TapItem* _okButton = nullptr;
  engine::TapItem* _moreButton = nullptr;
  engine::TapItem* _quitButton = nullptr;
  engine::TapItem* _teamButton = nullptr;
  engine::TapItem* _mapButton = nullptr;
  engine::TextLabel* _goldText = nullptr;
  engine::TextLabel* _levelText = nullptr;
  engine::TextLabel* _smallBoxText = nullptr;
  engine::TextLabel* _largeBoxText = nullptr;
  engine::Sprite* _redEnergyBar = nullptr;
  engine::Sprite* _greenEnergyBar = nullptr;
  engine::Sprite* _expBar = nullptr;
  engine::TextLabel* _redMax = nullptr;
  engine::TextLabel* _redCur = nullptr;
  engine::TextLabel* _greenMax = nullptr;
  engine::TextLabel* _greenCur = nullptr;
  engine::TextLabel* _mapName = nullptr;
  engine::TextLabel* _playerName = nullptr;
  engine::Node* _grassMapWinLoseNode = nullptr;
  LayoutMembers _members;
};

class ExploreHudBuilderLoader : public NodeLoader<ExploreHudBuilderLoader, ExploreHudLayer, engine::LayerBuilder> {};
