/*
 * Fills the result dialog after a fight and handles its buttons. The layout loader creates the
 * dialog and binds its nodes by name; make then stores the fight type, reply and opponent, and
 * only afterwards calls updateUI, which reads them all. The fight type decides which panel is
 * shown and where the opponent's name, level and server come from. Looking at the opponent's
 * lineup and following them each send a request under an activity indicator, which the matching
 * Receive method takes down.
 */
#include "battle/BattleScore.h"

#include <json/value.h>

#include <stdexcept>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "battle/BattleScript.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Timers.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/Sprite.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "social/FriendCheckScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/SocialNames.h"

namespace {

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Other players' names may hold markup characters.
void setName(engine::Node* label, const std::string& name) {
  // Only a markup label gets the escaped form; a plain label would show the escape characters
  // themselves.
  setLabelText(label, dynamic_cast<engine::MarkupLabel*>(label) ? engine::MarkupLabel::escape(name) : name);
}

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

BattleScore* BattleScore::create() { return engine::makeAutoreleased<BattleScore>(); }

// Registers every node field under its layout name twice: in _members, through which bindMember
// fills it, and in _named, through which member() finds it. A field left out here would never be
// bound and stay null, and setShown would skip it without a word.
BattleScore::BattleScore() {
  for (auto [name, slot] :
       std::initializer_list<std::pair<const char*, engine::Node**>>{{"_expAndGoldNode", &_expAndGoldNode},
                                                                     {"_exp", &_exp},
                                                                     {"_gold", &_gold},
                                                                     {"_tipsForPvE", &_tipsForPvE},
                                                                     {"_pveWin", &_pveWin},
                                                                     {"_pveLose", &_pveLose},
                                                                     {"_bottomPveLose", &_bottomPveLose},
                                                                     {"_tipsForPvP", &_tipsForPvP},
                                                                     {"_pvpWin", &_pvpWin},
                                                                     {"_pvpLose", &_pvpLose},
                                                                     {"_opponentName", &_opponentName},
                                                                     {"_opponentLevel", &_opponentLevel},
                                                                     {"_result1", &_result1},
                                                                     {"_result2", &_result2},
                                                                     {"_result3", &_result3},
                                                                     {"_noBonusLabel", &_noBonusLabel},
                                                                     {"_chakan", &_chakan},
                                                                     {"_tianjia", &_tianjia},
                                                                     {"_winBackground", &_winBackground}}) {
    _members.add(name, slot);
    _named.emplace_back(name, slot);
  }
}

BattleScore* BattleScore::make() {
  return dynamic_cast<BattleScore*>(loadCCB(kLayout, "BattleScore", BattleScoreLoader::loader()));
}

// All fields must be stored before updateUI, which takes no arguments and reads them. Null comes
// back when the layout cannot be loaded as a BattleScore.
BattleScore* BattleScore::make(int type, const PvEServerResponse& reply, int opponentRoleId, CallbackHelper* replay,
                               const RobPlayer& opponent) {
  BattleScore* dialog = make();
  if (!dialog) return nullptr;
  dialog->_type = type;
  dialog->_reply = reply;
  dialog->_opponentRoleId = opponentRoleId;
  dialog->setReplayCbh(replay);
  dialog->_opponent = opponent;
  dialog->updateUI();
  return dialog;
}

// Reads through the stored slot at the time of the call, so a node not yet bound gives null, just
// like an unknown name.
engine::Node* BattleScore::member(const std::string& name) const {
  for (const auto& [n, slot] : _named)
    if (n == name) return *slot;
  return nullptr;
}

bool BattleScore::isMutualFriend() const {
  return FriendsModel::share()->friends().getById(_opponentRoleId) != nullptr;
}

// Picks the opponent's record by fight type: from the reply for kGank and kRandomRob, otherwise
// the one handed to make. A gank reply that fails with a logic_error, or a rob reply without a
// targetRole object, gives an empty record instead of breaking the dialog.
RobPlayer BattleScore::opponentRecord() const {
  if (_type == kGank) {
    try {
      return _reply.getGankOpponent();
    } catch (const std::logic_error&) {
      return RobPlayer();
    }
  }
  if (_type == kRandomRob) {
    if (_reply.isObject() && _reply["targetRole"].isObject()) return RobPlayer(_reply["targetRole"]);
    return RobPlayer();
  }
  return _opponent;
}

bool BattleScore::checkOnSameServer() const {
  const int server = opponentRecord().getServerId();
  // A server id of 0 counts as the player's own server.
  return server == 0 || server == User::Self()->zoneId;
}

// The four listed fight types take the name from the opponent record, the others straight from the
// reply. opponentLevel has to use the same split, or name and level could come from different
// sources.
std::string BattleScore::opponentName() const {
  switch (_type) {
    case kGank:
    case kRandomRob:
    case kLadder:
    case kTargetedRob:
      return opponentRecord().getRoleName();
    default:
      return _reply.getOpponentName();
  }
}

int BattleScore::opponentLevel() const {
  switch (_type) {
    case kGank:
    case kRandomRob:
    case kLadder:
    case kTargetedRob:
      return opponentRecord().getLevel();
    default:
      return _reply.getOpponentLevel();
  }
}

void BattleScore::updateUI() {
  const int gold = _reply.getDroppedGold();
  const int exp = _reply.getDroppedExp();
  setLabelText(_exp, std::to_string(exp));
  setLabelText(_gold, std::to_string(gold));
  const bool win = battle_script::isWin(_reply.getFightMsg());
  // Looking and adding make sense only for ids above kLastNpcId; adding is also hidden when the
  // opponent is already in the friends list.
  setShown(_chakan, _opponentRoleId > kLastNpcId);
  setShown(_tianjia, _opponentRoleId > kLastNpcId && !isMutualFriend());
  if (_type == kCampaign)
    fillCampaign(win, gold, exp);
  else if (_type >= kGank && _type <= kRandomRob)
    fillPlayerFight(win);
  fillKillResults();
}

void BattleScore::fillCampaign(bool win, int gold, int exp) {
  // Any drop counts as won for the reward panel, though not for the title. A lost fight with 50
  // gold shows the rewards and _pveLose together and hides _bottomPveLose.
  const bool won = win || gold > 0 || exp >= 1;
  setShown(_expAndGoldNode, won);
  setShown(_bottomPveLose, !won);
  setShown(_tipsForPvE, true);
  setShown(_pveWin, win);
  setShown(_pveLose, !win);
  setShown(_winBackground, win);
  for (engine::Node* n : {_tipsForPvP, _pvpWin, _pvpLose, _opponentName, _opponentLevel}) setShown(n, false);
}

void BattleScore::fillPlayerFight(bool win) {
  setShown(_expAndGoldNode, true);
  for (engine::Node* n : {_tipsForPvE, _pveWin, _pveLose, _bottomPveLose}) setShown(n, false);
  setShown(_tipsForPvP, true);
  setShown(_pvpWin, win);
  setShown(_pvpLose, !win);
  setName(_opponentName, opponentName());
  setLabelText(_opponentLevel, std::to_string(opponentLevel()));
}

std::vector<BattleKillResult> BattleScore::parseKillResults() const {
  std::vector<BattleKillResult> results;
  // Held in a named local that outlives the loop; a temporary inside the range expression could be
  // destroyed before the entries are read. Each entry is also parsed with the whole script at
  // hand.
  const Json::Value script = _reply.getFightMsg();
  for (const Json::Value& entry : battle_script::arrayOf(script, "killResult"))
    results.push_back(BattleKillResult::fromJson(entry, script));
  return results;
}

// Spreads the results evenly over three cells: one goes in the middle, two in the outer cells,
// three fill them all. Results beyond the third are not shown.
void BattleScore::fillKillResults() {
  const std::vector<BattleKillResult> results = parseKillResults();
  setShown(_noBonusLabel, results.empty());
  std::vector<engine::Node*> cells;
  if (results.size() == 1)
    cells = {_result2};
  else if (results.size() == 2)
    cells = {_result1, _result3};
  else if (results.size() >= 3)
    cells = {_result1, _result2, _result3};
  for (engine::Node* cell : {_result1, _result2, _result3}) setShown(cell, false);
  // There are never more cells than results, so results[i] stays in range.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    setShown(cells[i], true);
    if (cells[i]) makeResult(cells[i], results[i]);
  }
}

void BattleScore::makeResult(engine::Node* cell, const BattleKillResult& result) {
  setLabelText(cell->childByTag(1), localizedString("killtype" + std::to_string(result.killFlag)));
  if (auto* rarity = dynamic_cast<HeroRarity*>(cell->childByTag(2)))
    rarity->setRatity(static_cast<ERarity::Enum>(result.rarity));
  if (auto* icon = dynamic_cast<engine::Sprite*>(cell->childByTag(3)))
    if (result.icon) icon->setTexture(result.icon);
  if (result.bonus > 0) {
    // Turns a fraction into whole percent and cuts off the rest: 0.25 gives "25" and 0.125 gives
    // "12".
    setLabelText(cell->childByTag(4), std::to_string(static_cast<long long>(double(result.bonus) * 100)));
  } else {
    for (int tag : {4, 5, 6, 7}) setShown(cell->childByTag(tag), false);
  }
}

void BattleScore::confirmClicked(engine::Node*) {
  // Completing or removing the dialog can drop the last reference to it, so this one keeps it
  // alive to the end of the method.
  engine::Retained<BattleScore> keep(this);
  onComplete();
  removeFromParent(true);
}

void BattleScore::replayClicked(engine::Node*) {
  engine::Retained<BattleScore> keep(this);
  if (_replay) _replay->scheduleOnce();
  // Not completed: the queue behind the dialog goes with it.
  removeFromParent(true);
}

void BattleScore::tip(const std::string& text) {
  if (HintDialog* hint = HintDialog::make(text)) {
    addChild(hint);
    hint->show();
  }
}

// Checks run from refusal to payment: another server, then an NPC, then a friend, who can be
// looked at for free. Only the remaining case opens the dialog offering money or an item.
void BattleScore::observeClicked(engine::Node*) {
  if (!checkOnSameServer()) {
    tip(localizedString("error45"));
    return;
  }
  if (_opponentRoleId <= kLastNpcId) {
    manager()->showMessageBox("NPC");
    return;
  }
  if (isMutualFriend()) {
    sendLookRequestFree();
    return;
  }
  // The choice may come after this dialog has closed, so both callbacks hold it weakly and then do
  // nothing.
  engine::WeakRef<BattleScore> self(this);
  CallbackHelper* pay = CallbackHelper::create([self] {
    if (BattleScore* dialog = self.get()) dialog->sendLookRequestUseMoney();
  });
  CallbackHelper* item = CallbackHelper::create([self] {
    if (BattleScore* dialog = self.get()) dialog->sendLookRequestUseProp();
  });
  const std::string name = opponentName();
  if (FriendUseEyeConfirm* confirm = FriendUseEyeConfirm::make(this, opponentLevel(), name.c_str(), pay, item)) {
    addChild(confirm);
    confirm->show();
  }
}

void BattleScore::sendLookRequestFree() { sendLookRequest(0); }

void BattleScore::sendLookRequestUseMoney() { sendLookRequest(1); }

void BattleScore::sendLookRequestUseProp() { sendLookRequest(2); }

// The type tells the server how the look is paid for: 0 free, 1 with money, 2 with an item. Only
// the item request sets codec 1. The indicator shown here stays up until ReceiveLookResponse hides
// it.
void BattleScore::sendLookRequest(int type) {
  manager()->showActivityIndicator();
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kGetPlayerDetail);
  Json::Value data(Json::objectValue);
  data["player_id"] = _opponentRoleId;
  data["type"] = type;
  request->setData(data);
  if (type == 2) request->setCodec(1);
  request->setResponseCallback(this, &BattleScore::ReceiveLookResponse);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void BattleScore::ReceiveLookResponse(WebSocketDelegate*, JsonResponse* response) {
  // Hidden before any early return, so a missing or failed response does not leave the indicator
  // up.
  manager()->hideActivityIndicator();
  if (!response) return;
  if (response->getErrCode() != 0) {
    manager()->showMessageBox(response->getErrMsg());
    return;
  }
  // Name and level are handed over before the lineup opens, as they come from this dialog and not
  // from the response.
  FriendCheckScene::setPlayerInfo(opponentName(), opponentLevel());
  FriendCheckScene::showLookedLineup(response->getData());
}

void BattleScore::addFriendClicked(engine::Node*) {
  if (!checkOnSameServer()) {
    tip(localizedString("error45"));
    return;
  }
  // updateUI hides the button in these cases, but the friends list may have changed since, so the
  // check is made again at the tap and ends without a message.
  if (_opponentRoleId <= kLastNpcId || isMutualFriend()) return;
  manager()->showActivityIndicator();
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kSocialFollow);
  Json::Value data(Json::objectValue);
  data["player_id"] = _opponentRoleId;
  request->setData(data);
  request->setResponseCallback(this, &BattleScore::ReceiveAddFriend);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void BattleScore::ReceiveAddFriend(WebSocketDelegate*, JsonResponse* response) {
  manager()->hideActivityIndicator();
  if (!response) return;
  if (response->getErrCode() != 0) {
    manager()->showMessageBox(response->getErrMsg());
    return;
  }
  tip(localizedString("msg_4"));
}

// Accepts only names aimed at this very dialog and reports false for any other owner or unknown
// name.
bool BattleScore::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// An empty handler means the name or target is not ours. confirmClicked is missing here on purpose
// of its type: it is bound as a button in bindButton.
engine::ActionBinder::TapHandler BattleScore::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "replayClicked") return [this](engine::Node* s) { replayClicked(s); };
  if (name == "observeClicked") return [this](engine::Node* s) { observeClicked(s); };
  if (name == "addFriendClicked") return [this](engine::Node* s) { addFriendClicked(s); };
  return {};
}

engine::ActionBinder::ButtonHandler BattleScore::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "confirmClicked") return {};
  return [this](engine::Node* s, int) { confirmClicked(s); };
}
