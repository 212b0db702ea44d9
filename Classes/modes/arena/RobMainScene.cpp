/*
 * Runs the plunder screen: a grid of recipes, an optional random cell at its end, and the requests
 * to plunder or combine. A tap opens a dialog, which calls back into an action method; the action
 * takes the _busy lock and posts a request whose tag names the action and recipe. recv merges the
 * reply into the user and picks the next step from that tag. The lock is then held through the
 * dialogs, animation or battle that follow, and their callbacks release it and reload the grid.
 * Callbacks hold the screen weakly, as it may be gone by then.
 */
#include "modes/arena/RobMainScene.h"

#include <iterator>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "base/StringUtil.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/DBTableBase.h"
#include "data/PiecePrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "modes/arena/GankConfirm.h"
#include "modes/arena/RobCombineResult.h"
#include "modes/arena/RobFormulaCell.h"
#include "modes/arena/RobFormulaCombine.h"
#include "modes/arena/RobPlayersDialog.h"
#include "modes/arena/RobRandomConfirm.h"
#include "modes/arena/RobRandomFormulaCell.h"
#include "modes/arena/RobRandomResultDialog.h"
#include "modes/maps/PvpEnergyRoad.h"
#include "net/ScreenServlet.h"
#include "runtime/AnimationUtil.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/UserModel.h"

namespace {

const char kLogTag[] = "game";
constexpr std::size_t kRobTag = 3;      // "rob"
constexpr std::size_t kCombineTag = 7;  // "combine"

GameManager* manager() { return GameManager::sharedGameManager(); }

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The number after a tag's word; 0 when it is not one.
int idAfter(const std::string& tag, std::size_t at) {
  // For "combine45" and at = 7 this leaves "45", giving 45. The size test matters because substr
  // throws when the start lies past the end.
  std::string digits = tag.size() > at ? tag.substr(at) : std::string();
  return is_number(digits) ? atoi(digits.c_str()) : 0;
}

// Tags that match neither prefix, an empty one included, fall through to the plain plunder reason.
const char* eventReason(const std::string& tag) {
  if (startsWith(tag, "random")) return "酒馆随机抢夺";
  if (startsWith(tag, "combine")) return "酒馆合成";
  return "酒馆抢夺";
}

}  // namespace

engine::Scene* RobMainScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // A layout that fails to load gives an empty scene, not null.
  if (engine::Node* root = loadCCB(kLayout, "RobMainScene", RobMainBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

RobMainScene* RobMainScene::create() { return engine::makeAutoreleased<RobMainScene>(); }

RobMainScene::RobMainScene() {
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_pvpEnergy", &_pvpEnergy);
  _members.add("_nonePieceHint", &_nonePieceHint);
}

bool RobMainScene::init() {
  if (!InputLayer::init()) return false;
  _userModel = UserModel::make();
  _busy = false;
  // Read once per screen: the cell count and cellAt both rely on this flag, so they agree on
  // whether the last cell exists.
  _randomCell = !manager()->checkFunctionIsLock("rob-random", false);
  return true;
}

void RobMainScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // A sample cell is loaded just for its size, before the grid exists, because cellSize answers
  // from this field.
  if (RobFormulaCell* sample = RobFormulaCell::make()) _cellSize = sample->contentSize();
  // Without the holder there is no grid, and reload then updates only the energy label and the
  // hint.
  if (requireNode<engine::Node>(_tableViewHolder)) {
    _grid = engine::CellGrid::create(this, _tableViewHolder->contentSize());
    _grid->setListener(this);
    _grid->setColumns(kColumns);
    _grid->setDirection(engine::ScrollDirection::Vertical);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setAnchor(engine::Point::Zero);
    _grid->setPosition(engine::Point::Zero);
    _tableViewHolder->addChild(_grid.get());
  }
  reload(false);
}

void RobMainScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The handlers capture a plain this, so they rely on onExit removing them before the screen can
  // be destroyed.
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updatePvpEnergy(); });
  notifier.observe(this, notification::kPvpEnergyRefilled, [this](engine::RefCounted*) { updatePvpEnergy(); });
  notifier.observe(this, notification::kOutOfPvpEnergy, [this](engine::RefCounted*) { showOutOfEnergy(); });
  notifier.observe(this, notification::kPvpEnergyRefillFailed, [this](engine::RefCounted* payload) {
    // A payload of another type gives an empty text, but error still runs and releases the lock.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    error(text ? text->value() : std::string());
  });
}

void RobMainScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  InputLayer::onExit();
}

int RobMainScene::recipeCount() const { return static_cast<int>(User::Self()->getFormulaeDict().size()); }

// The random cell comes after the recipes: 5 recipes give 6 cells, with the random one at index 5.
int RobMainScene::cellCount(engine::CellList*) { return recipeCount() + (_randomCell ? 1 : 0); }

engine::Size RobMainScene::cellSize(engine::CellList*) { return _cellSize; }

engine::ListCell* RobMainScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // Taken once, so that the size tests and the iterator below belong to the same dictionary.
  User::FormulaeDict recipes = User::Self()->getFormulaeDict();
  engine::Node* child = cell->childByTag(kCellTag);
  if (_randomCell && index == static_cast<int>(recipes.size())) {
    // A reused cell may hold a recipe row, which has to go first. One that already holds the
    // random cell needs no refill.
    if (!dynamic_cast<RobRandomFormulaCell*>(child)) {
      cell->removeAllChildren(true);
      if (RobRandomFormulaCell* random = RobRandomFormulaCell::make(this)) cell->addChild(random, 0, kCellTag);
    }
    return cell;
  }
  if (index < 0 || index >= static_cast<int>(recipes.size())) return cell;
  // Cells follow the dictionary's own order, so an index is valid only until the recipes change
  // and the grid is reloaded.
  auto recipe = std::next(recipes.begin(), index);
  auto* row = dynamic_cast<RobFormulaCell*>(child);
  if (!row) {
    cell->removeAllChildren(true);
    row = RobFormulaCell::make();
    if (!row) return cell;
    cell->addChild(row, 0, kCellTag);
  }
  // Runs for new and reused rows alike; a reused one would otherwise still show its former recipe.
  row->replaceUI(recipe->first, std::list<RecipeDebris>(recipe->second.begin(), recipe->second.end()), this);
  return cell;
}

void RobMainScene::touched(engine::CellList*, engine::ListCell* cell) {
  // What a cell means is decided by the type of its child, not by its index, so taps need no
  // recipe lookup.
  engine::Node* child = cell ? cell->childByTag(kCellTag) : nullptr;
  if (auto* recipe = dynamic_cast<RobFormulaCell*>(child)) {
    iconClicked(recipe);
  } else if (dynamic_cast<RobRandomFormulaCell*>(child)) {
    iconRandomClicked();
  }
}

void RobMainScene::iconClicked(RobFormulaCell* cell) {
  RobFormulaCombine* detail = RobFormulaCombine::make(cell, this);
  if (!detail) return;
  // Set before show, so the tutorial hook is in place when the dialog is displayed.
  detail->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("formula-combine", d); });
  addChild(detail);
  detail->show(0);
}

void RobMainScene::iconRandomClicked() {
  RobRandomConfirm* confirm = RobRandomConfirm::make(this);
  if (!confirm) return;
  addChild(confirm);
  confirm->show(0);
}

void RobMainScene::updatePvpEnergy() {
  if (_pvpEnergy) setLabelText(_pvpEnergy, itostr(User::Self()->pkPoint));
}

void RobMainScene::reload(bool keepOffset) {
  if (_grid) {
    // Read before the reload, which may move the grid, and put back afterwards without animation.
    engine::Point offset = _grid->offset();
    _grid->reloadData();
    if (keepOffset) _grid->setOffset(offset, false);
  }
  updatePvpEnergy();
  // The random cell counts too, so the hint stays hidden whenever that cell is present. cellCount
  // ignores its argument, so a missing grid does no harm here.
  if (_nonePieceHint) _nonePieceHint->setVisible(cellCount(_grid.get()) == 0);
}

void RobMainScene::error(const std::string& text) {
  manager()->showMessageBox(text);
  // Showing an error also ends the running action; otherwise later taps would be ignored.
  _busy = false;
}

void RobMainScene::actionRob(int recipeId) {
  if (_busy) return;
  // Stored after the busy test, so an ignored tap does not change what actionRobAgain repeats.
  _lastRecipeId = recipeId;
  _busy = true;
  Json::Value request(Json::objectValue);
  request["type"] = 1;
  request["recipeDebrisId"] = recipeId;
  // The recipe id travels in the tag, for instance "rob12", because recv takes it from there and
  // not from the reply.
  makeRequest("rob" + itostr(recipeId), screen_servlet::body(request));
}

void RobMainScene::actionRob(RobFormulaCell* cell) {
  if (cell && cell->recipe()) actionRob(cell->recipe()->getId());
}

void RobMainScene::actionRobAgain() { actionRob(_lastRecipeId); }

void RobMainScene::actionCombine(RobFormulaCell* cell) {
  if (_busy || !cell || !cell->recipe()) return;
  // Released by the animation callback in onCombined, or by recv when the request fails.
  _busy = true;
  Json::Value request(Json::objectValue);
  request["type"] = 3;
  request["recipeDebrisId"] = cell->recipe()->getId();
  makeRequest("combine" + itostr(cell->recipe()->getId()), screen_servlet::body(request));
}

void RobMainScene::actionRobRandomly() {
  if (_busy) return;
  _busy = true;
  // recv loads the reply into the user before the battle starts, so the old level has to be saved
  // now for the level-up test in OnBattleEnd.
  _levelBeforeRandom = User::Self()->level;
  Json::Value request(Json::objectValue);
  request["type"] = 4;
  makeRequest("random", screen_servlet::body(request));
}

void RobMainScene::makeRequest(const std::string& tag, const std::string& body) {
  // Pairs with hideActivityIndicator, which recv calls first on every reply.
  manager()->showActivityIndicator(this);
  screen_servlet::post(
      kServlet, tag, body, true, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void RobMainScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Keeps the screen alive to the end of the handler, since the calls below run notification
  // handlers and open dialogs.
  engine::Retained<engine::Node> keep(this);
  manager()->hideActivityIndicator();
  Json::Value reply;
  // A failed or unreadable reply changes no user data; it only frees the screen for another try.
  if (!manager()->checkResponse(response) || !screen_servlet::read(response, reply)) {
    _busy = false;
    return;
  }
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "RobMainScene recv: %s", reply.toStyledString().c_str());
  // A response without a call gives an empty tag, which matches none of the branches below.
  const std::string& tag = response.call() ? response.call()->tag() : std::string();
  // Failures carry the state too: merged whatever the code.
  GameEventManager::shared()->checkUserData(reply, eventReason(tag));
  User::Self()->LoadFromJson(reply);
  int code = screen_servlet::code(reply);
  if (code == kOutOfPvpEnergy) {
    _busy = false;
    // Goes to the observer set up in onEnter, which opens the energy dialog instead of a plain
    // message. The lock is released first, as this path does not go through error.
    engine::Notifier::shared().post(notification::kOutOfPvpEnergy);
    return;
  }
  if (code != 0) {
    error(screen_servlet::desc(reply));
    return;
  }
  updatePvpEnergy();
  // The lock is still held here. Each handler releases it at once if it cannot go on, or leaves
  // that to the callbacks of what it opens. "random" does not begin with "rob", so the order of
  // the tests is free.
  if (startsWith(tag, "rob")) {
    onOwners(reply, idAfter(tag, kRobTag));
  } else if (tag == "random") {
    onRandom(reply);
  } else if (startsWith(tag, "combine")) {
    onCombined(idAfter(tag, kCombineTag));
  }
}

void RobMainScene::onOwners(const Json::Value& reply, int recipeId) {
  std::vector<RobPlayer> owners;
  // A missing or malformed list ends up as no owners and is reported as having no opponents.
  if (reply["owner"].isArray())
    for (const Json::Value& record : reply["owner"])
      if (record.isObject()) owners.emplace_back(record);
  if (owners.empty()) {
    error(kNoOpponents);
    return;
  }
  RobPlayersDialog* list = RobPlayersDialog::make(owners, recipeId, this);
  if (!list) {
    _busy = false;
    return;
  }
  // The list becomes a child of the screen and keeps this callback, so a strong reference would
  // form a cycle.
  engine::WeakRef<RobMainScene> self(this);
  list->setOnCompleteCallback(CallbackHelper::create([self] {
    if (RobMainScene* s = self.get()) {
      // Until the list completes, the lock keeps a second request from starting behind it.
      s->_busy = false;
      s->reload(true);
    }
  }));
  list->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("rob-player-list", d); });
  addChild(list);
  list->show(0);
}

void RobMainScene::onRandom(const Json::Value& reply) {
  // Kept in the screen because the battle, its replay and the result dialogs all read it later.
  _randomReply = PvEServerResponse(reply);
  RobPlayer opponent;
  // Without a target role the confirm dialog gets a default opponent.
  if (reply["targetRole"].isObject()) opponent = _randomReply.getGankOpponent();
  GankConfirm* confirm = GankConfirm::make("rob", opponent);
  if (!confirm) {
    _busy = false;
    return;
  }
  engine::WeakRef<RobMainScene> self(this);
  confirm->setOnCompleteCallback(CallbackHelper::create([self, opponent] {
    // The fight data is read from the stored reply when the player confirms, while the opponent is
    // a copy held by the callback.
    if (RobMainScene* s = self.get()) s->enterRandomlyRobBattleScene(s->_randomReply.getFightMsg(), opponent, false);
  }));
  addChild(confirm);
  confirm->show(0);
}

void RobMainScene::onCombined(int recipeId) {
  RobCombineResult* result = RobCombineResult::make(recipeId);
  if (result) {
    // Added now but hidden, so that it appears only after the animation.
    result->setVisible(false);
    addChild(result);
  }
  DialogLayer* holder = DialogLayer::create();
  engine::Node* animation = loadCCB(kCombineAnimation);
  if (animation) holder->addChild(animation);
  addChild(holder);
  holder->show(0);
  engine::WeakRef<RobMainScene> self(this);
  // The callback runs later, so it holds both dialogs itself; either could have left the tree by
  // then.
  engine::Retained<RobCombineResult> shown(result);
  engine::Retained<DialogLayer> held(holder);
  playCCBAnimation(
      animation, "Default Timeline", CallbackHelper::create([self, shown, held] {
        // Comes before the screen test, so the animation layer is removed even when the screen is
        // gone.
        held->removeFromParent(true);
        RobMainScene* s = self.get();
        if (!s) return;
        s->reload(true);
        // The lock is released even when no result dialog could be made.
        s->_busy = false;
        if (!shown) return;
        shown->setVisible(true);
        shown->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("rob-combine-result", d); });
        shown->show(0);
      }));
}

void RobMainScene::enterRandomlyRobBattleScene(const Json::Value& fightMsg, const RobPlayer& opponent, bool replay) {
  // The battle takes its setup through static setters, so they all have to run before the scene is
  // pushed.
  BattleScene::setTargetRoleInfo(opponent.getRoleName(), opponent.getLevel());
  BattleScene::setReason(fightMsg["reason"].isInt() ? fightMsg["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(fightMsg);
  engine::WeakRef<RobMainScene> self(this);
  // Set for replays as well, so a replay also ends in OnBattleEnd and gets a new run of result
  // dialogs.
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (RobMainScene* s = self.get()) s->OnBattleEnd(BattleScene::isWin());
  }));
  BattleScene::setReplaying(replay);
  manager()->pushSceneWithID(kSceneBattle, 0);
}

void RobMainScene::replayRandom() {
  // The current run of results is stopped and forgotten first, because OnBattleEnd builds another
  // one after the replay.
  SequentialUIPlayer::abort(_results);
  _results = nullptr;
  RobPlayer opponent;
  if (_randomReply["targetRole"].isObject()) opponent = _randomReply.getGankOpponent();
  enterRandomlyRobBattleScene(_randomReply.getFightMsg(), opponent, true);
}

void RobMainScene::OnBattleEnd(bool) {
  // The battle scene is popped first, so the results are shown over this screen.
  manager()->popScene(0);
  engine::WeakRef<RobMainScene> self(this);
  // Dialogs are shown in the order they are added: score, level-up, then the piece result. The
  // callback at the end of the run releases the lock taken in actionRobRandomly.
  _results = new SequentialUIPlayer(parent() ? parent() : this, CallbackHelper::create([self] {
                                      if (RobMainScene* s = self.get()) {
                                        s->_results = nullptr;
                                        s->_busy = false;
                                        s->reload(true);
                                      }
                                    }));
  CallbackHelper* again = CallbackHelper::create([self] {
    if (RobMainScene* s = self.get()) s->replayRandom();
  });
  const Json::Value& target = _randomReply["targetRole"];
  // A missing or non-integer role id becomes 0.
  int opponentId = target.isObject() && target["roleId"].isInt() ? target["roleId"].asInt() : 0;
  if (BattleScore* score = BattleScore::make(BattleScore::kRandomRob, _randomReply, opponentId, again, RobPlayer()))
    _results->add(score);
  User* user = User::Self();
  if (user->level > _levelBeforeRandom) {
    // Storing the new level keeps a replay from announcing it again: going from 11 to 12 shows the
    // dialog once, and after the replay 12 > 12 is false.
    _levelBeforeRandom = user->level;
    if (ConfirmDialog* up = LevelUpConfirmDialog::create(user->level, user->getControl())) _results->add(up);
  }
  int piece = _randomReply.getDroppedRecipeDebrisId();
  const Json::Value& isWin = _randomReply["fightMsg"]["isWin"];
  // The stored reply decides, not the argument: -1 means no piece dropped, shown as "fail" if the
  // fight was won (isWin is 1) and as "loss" if not. Another id shows that piece with "win".
  RobRandomResultDialog* result =
      piece == -1 ? RobRandomResultDialog::make(nullptr, isWin.isInt() && isWin.asInt() == 1 ? "fail" : "loss")
                  : RobRandomResultDialog::make(DBTableBase<PiecePrototype, int>::findByID(piece), "win");
  if (result) _results->add(result);
  _results->show(0);
}

// Shown on the parent where there is one, so the dialog is not a child of this layer.
void RobMainScene::showOutOfEnergy() { pvp_energy_road::showOutOfPvpEnergy(parent() ? parent() : this, _userModel); }

void RobMainScene::popItemsUI() { pvp_energy_road::popItemsUI(parent() ? parent() : this); }

void RobMainScene::closeClicked(engine::Node*) { manager()->replaceSceneWithID(kSceneMainMenu, 3); }

void RobMainScene::teamClicked(engine::Node*) {
  engine::Scene* scene = manager()->pushSceneWithID(kSceneHeroFormation, 3);
  HeroFormationLayer* formation = nullptr;
  if (scene)
    forEachInTree(scene, [&](engine::Node* n) {
      // The walk goes on after a match, so the test keeps the first formation layer found.
      if (!formation) formation = dynamic_cast<HeroFormationLayer*>(n);
    });
  // The screen was pushed over, not replaced, so completing the formation pops back to it. The
  // callback uses only the shared manager and needs no reference to the screen.
  if (formation) formation->setOnCompleteCallback(CallbackHelper::create([] { manager()->popScene(3); }));
}

void RobMainScene::sortClicked(engine::Node*) { reload(false); }

engine::ActionBinder::TapHandler RobMainScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Handlers are given only for names addressed to this screen. They capture a plain this, so they
  // must not be called after it is destroyed.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "teamClicked") return [this](engine::Node* sender) { teamClicked(sender); };
  if (name == "sortClicked") return [this](engine::Node* sender) { sortClicked(sender); };
  return {};
}

bool RobMainScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target test comes first, so a node meant for another object never overwrites a member
  // here.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
