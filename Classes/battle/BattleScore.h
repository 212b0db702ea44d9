#pragma once

#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/BattleKillResult.h"
#include "data/PvEServerResponse.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

class WebSocketDelegate;
class JsonResponse;

// The result of a battle replay, queued by the screen that started it: experience and gold won, the campaign
// or player-fight view, the opponent, up to three kill results, and buttons to watch again, look at the
// opponent's lineup and follow the opponent.
class BattleScore : public DialogLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public HasLayoutMembers {
 public:
  enum BattleType : int {
    kCampaign = 1,     // campaign map, world boss, tower
    kGank = 2,         // an ambush on a map
    kRevenge = 3,      // from a battle report
    kLadder = 4,       // the arena ladder
    kTargetedRob = 5,  // a chosen plunder target
    kRandomRob = 6,    // a random plunder target
  };
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleVictoryBonus_new.ccbi";
  // Role ids up to this are NPCs.
  static constexpr int kLastNpcId = 100000;

  static BattleScore* create();
  BattleScore();
  // The bare dialog; null when the layout cannot be read.
  static BattleScore* make();
  // Filled; the replay callback is retained. Null when the layout cannot be read. The caller queues it.
  static BattleScore* make(int type, const PvEServerResponse& reply, int opponentRoleId, CallbackHelper* replay,
                           const RobPlayer& opponent);

  void setReplayCbh(CallbackHelper* replay) { _replay = replay; }
  void updateUI();

  void confirmClicked(engine::Node* sender);
  void replayClicked(engine::Node* sender);
  void observeClicked(engine::Node* sender);
  void addFriendClicked(engine::Node* sender);

  // The opponent's record, zone and showing: the reply's opponent for ambushes and random plunders, else the
  // record passed. A zone of 0 or none is the player's own.
  RobPlayer opponentRecord() const;
  bool checkOnSameServer() const;
  std::string opponentName() const;
  int opponentLevel() const;

  void sendLookRequestFree();
  void sendLookRequestUseMoney();
  void sendLookRequestUseProp();
  void ReceiveLookResponse(WebSocketDelegate* delegate, JsonResponse* response);
  void ReceiveAddFriend(WebSocketDelegate* delegate, JsonResponse* response);

  std::vector<BattleKillResult> parseKillResults() const;
  static void makeResult(engine::Node* cell, const BattleKillResult& result);

  engine::Node* member(const std::string& name) const;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  bool isMutualFriend() const;
  void sendLookRequest(int type);
  // Shows a tool tip on the dialog.
  void tip(const std::string& text);
  void fillCampaign(bool win, int gold, int exp);
  void fillPlayerFight(bool win);
  void fillKillResults();

  int _type = kCampaign;
  PvEServerResponse _reply;
  engine::Retained<CallbackHelper> _replay;
  RobPlayer _opponent;
  int _opponentRoleId = -1;

  // Not retained: parts of the layout tree.
  engine::Node* _expAndGoldNode = nullptr;
  engine::Node* _exp = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _tipsForPvE = nullptr;
  engine::Node* _pveWin = nullptr;
  engine::Node* _pveLose = nullptr;
  engine::Node* _bottomPveLose = nullptr;
  engine::Node* _tipsForPvP = nullptr;
  engine::Node* _pvpWin = nullptr;
  engine::Node* _pvpLose = nullptr;
  engine::Node* _opponentName = nullptr;
  engine::Node* _opponentLevel = nullptr;
  engine::Node* _result1 = nullptr;
  engine::Node* _result2 = nullptr;
  engine::Node* _result3 = nullptr;
  engine::Node* _noBonusLabel = nullptr;
  engine::Node* _chakan = nullptr;
  engine::Node* _tianjia = nullptr;
  engine::Node* _winBackground = nullptr;
  LayoutMembers _members;
  std::vector<std::pair<std::string, engine::Node**>> _named;
};

class BattleScoreLoader : public NodeLoader<BattleScoreLoader, BattleScore, engine::LayerBuilder> {};
