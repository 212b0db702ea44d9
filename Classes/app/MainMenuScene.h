#pragma once

#include <json/forwards.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ActivityBarDelegate.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class HttpResult;
class HttpService;
class Timelines;
}  // namespace engine
class CCTableViewBlock;
class DailyQuestModel;
class NumberCircle;
class VipTaskModel;

// The hub (scene 2): the player header, the entry buttons of the other screens (hidden while their function
// is locked), the activity bar and the red-dot badges, refreshed every second, and the hub's own requests:
// enter PvE, daily reward, arena reward and energy restore. Main thread only.
class MainMenuScene : public engine::InputLayer,
                      public engine::LayoutLoaded,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public engine::TimelineListener,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/MainMenuUI.ccbi";
  static constexpr const char* kSpriteSheet = "MainMenuUI.plist";
  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr float kExpBarSeconds = 0.5f;
  static constexpr int kActivityBarPriority = -129;
  // The message of the day when the configuration names no "homepage".
  static constexpr const char* kDefaultHomepage = "https://www.corvalt.com/valemoor/index.html";
  // The PvE maps offered, in order, to a player who stands on no map.
  static const std::vector<int>& fallbackMaps();

  // A new scene holding the hub's layout, its sprite frames added.
  static engine::Scene* scene();
  static MainMenuScene* create();
  MainMenuScene();
  ~MainMenuScene() override;
  bool init() override;

  void requestEnterPVE();
  void requestDailyReward();
  // Claims the energy of the window open now; nothing outside the windows.
  void requestRestoreEnergy();
  void requestArenaReward();
  void onHttpRequestCompleted(engine::HttpService* service, const engine::HttpResult& response);
  // To the player's map (or the first fallback map not passed), else to the world map.
  void enterPVE();

  void updatePlayerData();
  // The per-second refresh of the activity bar, the badges and the notice count.
  void update(float dt);
  void updateNoticeNum();
  void onDailyQuestsUpdated();
  void onActivityButtonClicked(int type);
  void reloadActivityBar();

  // Binds the experience bar, hides the hints and badges, fills the lock table and builds the activity bar.
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  // Shows each entry exactly when its function is open, starts the notice poll and the models' queries,
  // and observes the hub's notifications until exit.
  void onEnter() override;
  void onEnterTransitionFinished() override;
  void onExit() override;
  void onTimelineCompleted(const std::string&) override {}

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

  // A bound layout member by its name, or null.
  engine::Node* boundMember(const std::string& name) const;
  engine::ProgressFill* expBar() const { return _expBar; }
  // Null while the activity bar is locked.
  CCTableViewBlock* activityTable() const { return _activityTable; }
  const ActivityBarDelegate& activityBar() const { return _activityBar; }
  // The entries hidden while their function is locked, by scene id.
  const std::map<int, std::vector<engine::Node*>>& lockTable() const { return _lockTable; }

 private:
  template <class T>
  void addMember(const char* name, T** slot);
  void send(const char* servlet, const std::string& body, const char* tag);
  void switchScene(int sceneId, bool push);
  void showDialog(engine::Node* dialog);
  void formationClicked();
  void bagClicked();
  void onDailyReward(const Json::Value& reply);
  void onRestoreEnergy(const Json::Value& reply);
  void onArenaReward(const Json::Value& reply);
  void fillLockTable();
  void buildActivityBar();
  void observe();
  engine::Timelines* timelines() const;

  // Layout members; not retained: parts of the layout tree.
  engine::TextLabel* _playerName = nullptr;
  engine::BitmapTextLabel* _playerLevel = nullptr;
  engine::TextLabel* _playerGold = nullptr;
  engine::TextLabel* _playerPVEEnergy = nullptr;
  engine::TextLabel* _playerPVPEnergy = nullptr;
  engine::TextLabel* _playerGem = nullptr;
  engine::TextLabel* _playerVIPLevel = nullptr;
  engine::Sprite* _playerExp = nullptr;
  NumberCircle* _noticeNum = nullptr;
  engine::Node* _pveFollowHelp = nullptr;
  engine::Node* _robFollowHelp = nullptr;
  engine::TapItem* _inhibitorMenuItem = nullptr;
  engine::TapItem* _lotteryMenuItem = nullptr;
  engine::TapItem* _rankMenuItem = nullptr;
  engine::TapItem* _equipMenuItem = nullptr;
  engine::TapItem* _robMenuItem = nullptr;
  engine::TapItem* _bagMenuItem = nullptr;
  engine::TapItem* _noticeMenuItem = nullptr;
  engine::TapItem* _exploreMenuItem = nullptr;
  engine::TapItem* _formationMenuItem = nullptr;
  engine::TapItem* _taskMenuItem = nullptr;
  engine::TapItem* _achievementMenuItem = nullptr;
  engine::TapItem* _handbookMenuItem = nullptr;
  engine::TapItem* _settingMenuItem = nullptr;
  engine::TapItem* _friendMenuItem = nullptr;
  engine::Sprite* _inhibitorLabel = nullptr;
  engine::Sprite* _lotteryLabel = nullptr;
  engine::Sprite* _rankLabel = nullptr;
  engine::Sprite* _equipLabel = nullptr;
  engine::Sprite* _robLabel = nullptr;
  engine::Sprite* _bagLabel = nullptr;
  engine::Sprite* _noticeLabel = nullptr;
  engine::Sprite* _exploreLabel = nullptr;
  engine::Sprite* _formationLabel = nullptr;
  engine::Sprite* _taskLabel = nullptr;
  engine::Node* _friendBadge = nullptr;
  engine::Node* _taskBadge = nullptr;
  engine::Node* _bagBadge = nullptr;
  engine::Node* _archivementBadge = nullptr;
  engine::Node* _activityTableViewHolder = nullptr;
  LayoutMembers _members;
  std::map<std::string, std::function<engine::Node*()>> _memberLookup;

  engine::ProgressFill* _expBar = nullptr;  // not retained: a child of the experience sprite's parent
  std::map<int, std::vector<engine::Node*>> _lockTable;
  CCTableViewBlock* _activityTable = nullptr;  // not retained: a child of the holder
  ActivityBarDelegate _activityBar;
  std::shared_ptr<DailyQuestModel> _dailyQuests;
  std::shared_ptr<VipTaskModel> _vipTasks;
};

class MainMenuSceneBuilderLoader : public NodeLoader<MainMenuSceneBuilderLoader, MainMenuScene, engine::LayerBuilder> {
};
