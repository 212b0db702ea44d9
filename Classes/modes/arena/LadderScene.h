#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/PushButton.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine
class SequentialUIPlayer;

// The arena ladder (scene 25): the player's own row among the opponents the server offers, the rank, the
// challenges left and the countdowns to the next free challenge and the next reward; a challenge is fought by
// the server and replayed in the battle scene, then its result dialogs show and the opponents reload. One
// request at a time.
class LadderScene : public engine::InputLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public engine::LayoutLoaded,
                    public HasLayoutMembers,
                    public engine::CellSource {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RankMenuUI.ccbi";
  static constexpr const char* kServlet = "CompeteServlet";
  static constexpr const char* kEventReason = "天梯赛";
  static constexpr int kRankMoved = 479;
  static constexpr float kCountdownSeconds = 0.1f;

  static engine::Scene* scene();
  static LadderScene* create();
  LadderScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void requestOpponents();
  void challengeClicked(const RobPlayer& opponent);
  void challengeBossClicked(engine::Node* sender, int events);
  void closeClicked(engine::Node* sender);
  // Nothing is sent while a request is in flight.
  void makeRequest(const std::string& tag, const std::string& body);
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  void updateLadderCandidates(const Json::Value& reply);
  void updateUpperUI();
  void updateTableView();
  // The number of opponents ranked at or above the player.
  int myIdxAmongOpponents() const;
  void updateCountDowns();
  void enterBattle(bool isBoss, const Json::Value& fightMsg, const RobPlayer& opponent, bool replaying);
  void OnBattleEnd(bool isBoss, bool won, const Json::Value& reply);
  // The result's replay: the queue is dropped and the same script plays again.
  void replay(bool isBoss, const Json::Value& fightMsg);
  void onRoleUpdated();

  // The content offset that centres the own row where the list allows (rows n of height h, view height H).
  static float contentOffsetY(int rows, float rowHeight, float viewHeight, int ownIndex);
  // The challenge countdown text: the hours and their colon dropped when they are "00".
  static std::string challengeCountdownText(int seconds);

  const std::vector<RobPlayer>& opponents() const { return _opponents; }
  bool isRequesting() const { return _requesting; }
  engine::CellList* table() const { return _table.get(); }
  engine::PushButton* bossButton() const { return _challengeBossButton; }
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void challenge(const std::string& tag, const std::string& body);
  void showRewardCountdown(long long left);

  std::vector<RobPlayer> _opponents;
  Json::Value _lastReply;
  RobPlayer _opponent;
  int _levelAtChallenge = 0;
  int _arenaRank = 0;
  bool _requesting = false;
  bool _refreshedAfterCooldown = false;
  SequentialUIPlayer* _results = nullptr;  // deletes itself; cleared when it completes or is aborted
  engine::Retained<engine::CellList> _table;
  engine::Node* _tableViewHolder = nullptr;  // not retained: parts of the layout tree
  engine::Node* _rank = nullptr;
  engine::Node* _challengeNum = nullptr;
  engine::Node* _rewardCountDown = nullptr;
  engine::Node* _challengeCountDown = nullptr;
  engine::Node* _afterDaysLabel = nullptr;
  engine::Node* _afterDaysNum = nullptr;
  engine::Node* _numOfBossChallengers = nullptr;
  engine::PushButton* _challengeBossButton = nullptr;
  LayoutMembers _members;
};

class LadderSceneBuilderLoader : public NodeLoader<LadderSceneBuilderLoader, LadderScene, engine::LayerBuilder> {};
