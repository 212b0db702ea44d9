/*
 * Runs the ladder screen around a single request slot. Loading the layout creates the list and
 * asks for opponents; makeRequest posts, and recv updates the user data and dispatches on the
 * request's tag. An opponents reply rebuilds the list, while a challenge or boss reply starts a
 * battle whose completion callback leads to OnBattleEnd. That method queues the result dialogs,
 * and when the queue finishes the opponents are requested again. A repeating timer refreshes the
 * countdowns while the screen is entered. Callbacks that can outlast the screen hold it weakly.
 */
#include "modes/arena/LadderScene.h"

#include <algorithm>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "modes/arena/LadderCandidateUI.h"
#include "modes/arena/RankWinConfirmDialog.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "runtime/Countdown.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

const char kLogTag[] = "game";
const char kCountdownTimer[] = "ladder-countdowns";
constexpr long long kDaySeconds = 86400;
constexpr std::size_t kRewardCountdownLength = 5;

GameManager* manager() { return GameManager::sharedGameManager(); }

long long serverNow() { return HttpHost::Host()->getServerTimeSec(); }

// The height of an opponent row, measured once for the life of the process.
float rowHeight() {
  // The sample row is built just to read its size. A function-local static runs this once, on the
  // first call, and later layouts of the list reuse the value.
  static const float height = [] {
    LadderCandidateUI* sample = LadderCandidateUI::make();
    return sample ? sample->contentSize().height : 0.0f;
  }();
  return height;
}

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

engine::Scene* LadderScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layout cannot be loaded, the caller still gets a scene, but an empty one.
  if (engine::Node* root = loadCCB(kLayout, "LadderScene", LadderSceneBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

LadderScene* LadderScene::create() { return engine::makeAutoreleased<LadderScene>(); }

LadderScene::LadderScene() {
  // Each name must equal the one used in the layout, because bindMember finds the field to fill by
  // this string.
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_rank", &_rank);
  _members.add("_challengeNum", &_challengeNum);
  _members.add("_rewardCountDown", &_rewardCountDown);
  _members.add("_challengeCountDown", &_challengeCountDown);
  _members.add("_afterDaysLabel", &_afterDaysLabel);
  _members.add("_afterDaysNum", &_afterDaysNum);
  _members.add("_numOfBossChallengers", &_numOfBossChallengers);
  _members.add("_challengeBossButton", &_challengeBossButton);
}

bool LadderScene::init() {
  if (!InputLayer::init()) return false;
  // Starting values for later comparisons: the level decides whether a level-up dialog is due, the
  // rank whether a role update calls for a reload.
  _levelAtChallenge = User::Self()->level;
  _arenaRank = User::Self()->arenaRank;
  _requesting = false;
  _refreshedAfterCooldown = false;
  return true;
}

// The list is created here and not in init because it needs the size of the holder, which is bound
// during loading. Without a holder, _table stays null and updateTableView does nothing.
void LadderScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (requireNode<engine::Node>(_tableViewHolder)) {
    _table = engine::CellList::create(this, _tableViewHolder->contentSize());
    _table->setDirection(engine::ScrollDirection::Vertical);
    _table->setAnchor(engine::Point::Zero);
    _table->setPosition(engine::Point::Zero);
    _table->setFillOrder(engine::FillOrder::TopDown);
    _tableViewHolder->addChild(_table.get());
  }
  updateUpperUI();
  requestOpponents();
}

void LadderScene::onEnter() {
  InputLayer::onEnter();
  // The observer and the timer capture this directly, so onExit has to undo both.
  engine::Notifier::shared().observe(this, notification::kRoleUpdated,
                                     [this](engine::RefCounted*) { onRoleUpdated(); });
  every(kCountdownTimer, kCountdownSeconds, [this](float) { updateCountDowns(); });
  // Fills the labels at once instead of leaving them as they are until the first timer tick.
  updateCountDowns();
}

void LadderScene::onExit() {
  engine::Notifier::shared().remove(this, notification::kRoleUpdated);
  cancelTimer(kCountdownTimer);
  InputLayer::onExit();
}

void LadderScene::requestOpponents() {
  Json::Value request(Json::objectValue);
  // The type number tells the server what is asked, while the tag "Opponents" is what recv
  // compares to choose the handling. The two must be kept in step.
  request["type"] = 1;
  makeRequest("Opponents", screen_servlet::body(request));
}

void LadderScene::challengeClicked(const RobPlayer& opponent) {
  // Checked before _opponent is overwritten, although makeRequest checks again: the reply to a
  // challenge in flight still needs the earlier opponent for its battle.
  if (_requesting) return;
  _opponent = opponent;
  Json::Value request(Json::objectValue);
  request["type"] = 2;
  request["id"] = opponent.getRoleId();
  challenge("Challenge", screen_servlet::body(request));
}

void LadderScene::challengeBossClicked(engine::Node*, int) {
  // No opponent is stored here; recv builds one from the boss reply.
  if (_requesting) return;
  Json::Value request(Json::objectValue);
  request["type"] = 6;
  challenge("Boss", screen_servlet::body(request));
}

void LadderScene::challenge(const std::string& tag, const std::string& body) {
  // The level has to be noted before sending, since recv loads the new user data long before the
  // results are shown. At level 9 with a reply that brings level 10, OnBattleEnd compares 10 with
  // 9 and adds the level-up dialog.
  _levelAtChallenge = User::Self()->level;
  makeRequest(tag, body);
}

void LadderScene::closeClicked(engine::Node*) {
  // The screen cannot be closed while a reply is awaited.
  if (_requesting) return;
  manager()->popScene(3);
}

// The flag is set before posting and cleared at the start of recv. Clearing _lastReply means the
// previous battle's reply is gone as soon as a new request starts, so whatever needs it longer
// must hold a copy.
void LadderScene::makeRequest(const std::string& tag, const std::string& body) {
  if (_requesting) return;
  _requesting = true;
  _lastReply = Json::Value();
  manager()->showActivityIndicator(parent() ? parent() : this);
  screen_servlet::post(
      kServlet, tag, body, false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void LadderScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Keeps the screen alive to the end of this method, even if something called below releases it.
  engine::Retained<engine::Node> keep(this);
  // Cleared before any early return, so that a failed or unreadable response does not block later
  // requests.
  _requesting = false;
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  Json::Value reply;
  if (!screen_servlet::read(response, reply)) return;
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "LadderScene recv: %s", reply.toStyledString().c_str());
  GameEventManager::shared()->checkUserData(reply, kEventReason);
  // User data is loaded before the code is examined, so a reply that carries an error code is
  // applied as well.
  User::Self()->LoadFromJson(reply);
  // Bringing the stored rank in line with the user's keeps later role updates with an unchanged
  // rank from triggering another reload.
  _arenaRank = User::Self()->arenaRank;
  // Kept for the battle's completion callback, which reads it when the fight has ended.
  _lastReply = reply;

  int code = screen_servlet::code(reply);
  // The list shown is out of date in this case, so closing the message reloads it. The box may
  // outlast the screen, hence the weak reference.
  if (code == kRankMoved) {
    engine::WeakRef<LadderScene> self(this);
    manager()->showMessageBox(screen_servlet::desc(reply), CallbackHelper::create([self] {
                                if (LadderScene* s = self.get()) s->requestOpponents();
                              }),
                              -1);
    return;
  }
  if (code != 0) {
    manager()->showMessageBox(screen_servlet::desc(reply));
    return;
  }
  // A response without a call gets an empty tag and matches none of the branches.
  const std::string& tag = response.call() ? response.call()->tag() : std::string();
  if (tag == "Opponents") {
    updateLadderCandidates(reply);
    updateUpperUI();
    updateTableView();
  } else if (tag == "Challenge") {
    enterBattle(false, reply["fightMsg"], _opponent, false);
  } else if (tag == "Boss") {
    PvEServerResponse view(reply);
    // The boss reply has no ladder record, so a minimal one with name and level stands for the
    // opponent in the battle and its results.
    Json::Value boss(Json::objectValue);
    boss["roleName"] = view.getOpponentName();
    boss["level"] = view.getOpponentLevel();
    _opponent = RobPlayer(boss);
    enterBattle(true, reply["fightMsg"], _opponent, false);
  }
}

void LadderScene::updateLadderCandidates(const Json::Value& reply) {
  _opponents.clear();
  // Both lists are merged into one; a list that is absent or not an array is skipped, as are
  // entries that are not objects.
  for (const char* list : {"ranks", "upRole"}) {
    const Json::Value& records = reply[list];
    if (!records.isArray()) continue;
    for (const Json::Value& record : records)
      if (record.isObject()) _opponents.emplace_back(record);
  }
  int self = User::Self()->roleId;
  // The player's row is built from User in cellAt, so a server record of the same role would show
  // the player twice.
  _opponents.erase(std::remove_if(_opponents.begin(), _opponents.end(),
                                  [self](const RobPlayer& p) { return p.getRoleId() == self; }),
                   _opponents.end());
  // The order by rank is what makes myIdxAmongOpponents a valid row position. Being stable, the
  // sort leaves equal ranks in the order received, "ranks" before "upRole".
  std::stable_sort(_opponents.begin(), _opponents.end(),
                   [](const RobPlayer& a, const RobPlayer& b) { return a.getArenaRank() < b.getArenaRank(); });
}

void LadderScene::updateUpperUI() {
  User* user = User::Self();
  int range = WorldParPrototype::shared().topnpcrange;
  if (user->arenaRank > 0) {
    if (_rank) setLabelText(_rank, itostr(user->arenaRank));
    // The limit is inclusive: with a range of 10, rank 10 enables the button and rank 11 disables
    // it.
    if (_challengeBossButton) _challengeBossButton->setEnabled(user->arenaRank <= range);
  } else if (_rank) {
    setLabelText(_rank, "");
  }
  if (_challengeNum) setLabelText(_challengeNum, itostr(user->getArenaChallengesLeft()));
  if (_numOfBossChallengers) setLabelText(_numOfBossChallengers, itostr(range));
}

// In the sorted list this count is also the index of the own row. With own rank 5 and opponents at
// 2, 4 and 7 it is 2, between 4 and 7. An own rank of 0 counts no positive rank and puts the row
// first.
int LadderScene::myIdxAmongOpponents() const {
  int own = User::Self()->arenaRank;
  return static_cast<int>(std::count_if(_opponents.begin(), _opponents.end(),
                                        [own](const RobPlayer& p) { return p.getArenaRank() <= own; }));
}

// Offset 0 shows the bottom of the list and viewHeight - rows * h its top. With 10 rows of 100 in
// a view of 500, own index 4 gives 200 - 500 = -300, which centres it. Index 0 gives -700, raised
// to the top limit -500; index 9 gives 200, lowered to 0. Three rows give a limit of 200, so a
// short list sits at the top of the view.
float LadderScene::contentOffsetY(int rows, float h, float viewHeight, int ownIndex) {
  float centred = std::min(0.0f, (viewHeight - h) / 2 - h * static_cast<float>(rows - ownIndex - 1));
  return std::max(viewHeight - static_cast<float>(rows) * h, centred);
}

void LadderScene::updateTableView() {
  if (!_table) return;
  // The rows are reloaded before the offset is set, so that the position is applied to the new row
  // count.
  _table->reloadData();
  float viewHeight = _tableViewHolder ? _tableViewHolder->contentSize().height : 0;
  _table->setOffset(
      engine::Point(0, contentOffsetY(cellCount(_table.get()), rowHeight(), viewHeight, myIdxAmongOpponents())), false);
}

std::string LadderScene::challengeCountdownText(int seconds) {
  std::string text = secondsToCountDownString(seconds);
  // "00:04:59" becomes "04:59", while "01:04:59" stays whole.
  if (text.compare(0, 3, "00:") == 0) text.erase(0, 3);
  return text;
}

void LadderScene::showRewardCountdown(long long left) {
  // Exactly 86400 seconds still uses the clock form; 86401 switches to days and shows 1. Division
  // rounds down, so 200000 seconds show 2.
  bool days = left > kDaySeconds;
  setShown(_afterDaysLabel, days);
  setShown(_afterDaysNum, days);
  setShown(_rewardCountDown, !days);
  if (days) {
    if (_afterDaysNum) setLabelText(_afterDaysNum, itostr(static_cast<int>(left / kDaySeconds)));
  } else if (_rewardCountDown) {
    // A time already past is shown as zero. The cut to five characters turns "23:59:58" into
    // "23:59".
    setLabelText(_rewardCountDown,
                 secondsToCountDownString(static_cast<int>(std::max(0LL, left))).substr(0, kRewardCountdownLength));
  }
}

void LadderScene::updateCountDowns() {
  User* user = User::Self();
  long long now = serverNow();
  showRewardCountdown(user->getArenaRewardTimestamp() - now);
  long long cooldown = std::max(0LL, user->getArenaChallengeTimestamp() - now);
  if (_challengeCountDown) setLabelText(_challengeCountDown, challengeCountdownText(static_cast<int>(cooldown)));
  // The flag makes the end of a cooldown rebuild the list once and not on every tick of 0.1
  // seconds. A running cooldown arms it again. The rebuild uses the opponents already held and
  // sends no request.
  if (cooldown > 0) {
    _refreshedAfterCooldown = false;
  } else if (!_refreshedAfterCooldown) {
    _refreshedAfterCooldown = true;
    updateTableView();
  }
}

void LadderScene::onRoleUpdated() {
  // _arenaRank is left alone here and updated in recv. Further notices during the reload are
  // harmless, because makeRequest drops a request while one is in flight.
  if (User::Self()->arenaRank != _arenaRank) requestOpponents();
}

void LadderScene::enterBattle(bool isBoss, const Json::Value& fightMsg, const RobPlayer& opponent, bool replaying) {
  // The battle scene receives its input through static setters, so all of them are called before
  // the scene is pushed.
  BattleScene::setTargetRoleInfo(opponent["roleName"].isString() ? opponent["roleName"].asString() : std::string(),
                                 opponent.getLevel());
  BattleScene::setReason(fightMsg["reason"].isInt() ? fightMsg["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(fightMsg);
  engine::WeakRef<LadderScene> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self, isBoss] {
    // The reply is read from _lastReply when the battle ends, not captured here, so it must still
    // be the challenge's reply at that time. A replay ends through this same path and builds its
    // results again.
    if (LadderScene* s = self.get()) s->OnBattleEnd(isBoss, BattleScene::isWin(), s->_lastReply);
  }));
  BattleScene::setReplaying(replaying);
  manager()->pushSceneWithID(kSceneBattle, 0);
}

void LadderScene::replay(bool isBoss, const Json::Value& fightMsg) {
  // The old queue is dropped and its pointer cleared first, because the end of the replay creates
  // a new one in OnBattleEnd.
  SequentialUIPlayer::abort(_results);
  _results = nullptr;
  enterBattle(isBoss, fightMsg, _opponent, true);
}

void LadderScene::OnBattleEnd(bool isBoss, bool won, const Json::Value& reply) {
  // The battle scene is left first, since the dialogs are shown on the ladder's parent, or on the
  // ladder itself when it has none.
  manager()->popScene(0);
  engine::Node* host = parent() ? parent() : this;
  engine::WeakRef<LadderScene> self(this);
  // Dialogs appear in the order they are added: score, level-up, defeat or new rank, then drops.
  // The callback clears _results before asking for opponents, as the queue deletes itself.
  _results = new SequentialUIPlayer(host, CallbackHelper::create([self] {
                                      if (LadderScene* s = self.get()) {
                                        s->_results = nullptr;
                                        s->requestOpponents();
                                      }
                                    }));
  // The script is copied into the callback because reply refers to _lastReply, which the next
  // request clears.
  CallbackHelper* again = CallbackHelper::create([self, isBoss, script = reply["fightMsg"]] {
    if (LadderScene* s = self.get()) s->replay(isBoss, script);
  });
  if (BattleScore* score =
          BattleScore::make(BattleScore::kLadder, PvEServerResponse(reply), _opponent.getRoleId(), again, _opponent))
    _results->add(score);
  User* user = User::Self();
  if (user->level > _levelAtChallenge) {
    if (ConfirmDialog* up = LevelUpConfirmDialog::create(user->level, user->getControl())) _results->add(up);
    // Raising the stored level keeps the level-up dialog from coming back after a replay of the
    // same fight.
    _levelAtChallenge = user->level;
  }
  if (!won) {
    if (BattleLoseConfirmDialog* lose = BattleLoseConfirmDialog::make()) _results->add(lose);
  } else if (!isBoss) {
    if (ConfirmDialog* win = RankWinConfirmDialog::create(user->arenaRank, user->getArenaChallengesLeft(),
                                                          user->getArenaRewardTimestamp()))
      _results->add(win);
  }
  PvEServerResponse view(reply);
  // Each dropped item gets a dialog of its own with its count.
  for (const auto& [item, count] : view.getItemsFromJson(reply["drop"], true))
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) _results->add(dialog);
  _results->show(0);
}

// The extra row is the player's, so the list has one row even without opponents.
int LadderScene::cellCount(engine::CellList*) { return static_cast<int>(_opponents.size()) + 1; }

engine::Size LadderScene::cellSize(engine::CellList*) {
  return engine::Size(_tableViewHolder ? _tableViewHolder->contentSize().width : 0, rowHeight());
}

engine::ListCell* LadderScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still holds the row of its former index, so it is emptied before the new one
  // goes in.
  cell->removeAllChildren(true);
  int own = myIdxAmongOpponents();
  LadderCandidateUI* row = nullptr;
  if (index == own) {
    row = LadderCandidateUI::makeFromUserSelf();
  } else {
    // Rows below the own one are shifted by one. With the own row at index 2, indexes 0 and 1 map
    // to opponents 0 and 1, and index 3 maps to opponent 2.
    int at = index < own ? index : index - 1;
    if (at >= 0 && static_cast<std::size_t>(at) < _opponents.size())
      row = LadderCandidateUI::make(_opponents[static_cast<std::size_t>(at)], this);
  }
  if (row) cell->addChild(row);
  return cell;
}

engine::ActionBinder::TapHandler LadderScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are matched for this object alone; another target or an unknown name gets an empty
  // handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler LadderScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "challengeBossClicked")
    return [this](engine::Node* sender, int events) { challengeBossClicked(sender, events); };
  return {};
}

engine::Node* LadderScene::boundMember(const std::string& name) const {
  // Built from the current field values on each call, so a member that was not bound gives null
  // too. A member added in the constructor needs an entry here to be found.
  const std::pair<const char*, engine::Node*> members[] = {{"_tableViewHolder", _tableViewHolder},
                                                           {"_rank", _rank},
                                                           {"_challengeNum", _challengeNum},
                                                           {"_rewardCountDown", _rewardCountDown},
                                                           {"_challengeCountDown", _challengeCountDown},
                                                           {"_afterDaysLabel", _afterDaysLabel},
                                                           {"_afterDaysNum", _afterDaysNum},
                                                           {"_numOfBossChallengers", _numOfBossChallengers},
                                                           {"_challengeBossButton", _challengeBossButton}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

bool LadderScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
