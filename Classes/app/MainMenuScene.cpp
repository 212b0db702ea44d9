/*
 * Drives the hub screen, from the layout that fills it to the scene switches, dialogs and server
 * requests its buttons start. The constructor registers the named slots, the layout loader fills
 * them through the bind methods, and onLayoutLoaded then builds what depends on them: the
 * experience bar, the lock table and the activity bar. Entering the screen applies the locks and
 * subscribes to notifications, leaving it unsubscribes, and a timer keeps the badges current in
 * between. Requests share one send and one reply handler, which routes by tag, updates the player
 * record and repaints from it. Widgets may be missing from a layout, so slots are tested for null
 * before use.
 */
#include "app/MainMenuScene.h"

#include <json/value.h>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/MapPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Motion.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/BadgeManager.h"
#include "runtime/CCTableViewBlock.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/NumberCircle.h"
#include "shop/ArenaOrDailyReward.h"
#include "shop/DailyQuestModel.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/LuckyRollerScene.h"
#include "shop/OfferWallTapjoy.h"
#include "shop/RestoreEnergyLayer.h"
#include "shop/VipTaskModel.h"
#include "social/ChatHelper.h"

namespace {

const char kUpdateKey[] = "MainMenuScene::update";
// Tags tell replies apart in onHttpRequestCompleted. The URL could not do it, because the daily
// reward and the energy request post to the same servlet. The PVE request has no constant here, as
// it uses its servlet name as the tag.
const char kDailyRewardTag[] = "DailyReward";
const char kRestoreEnergyTag[] = "RestoreEnergy";
const char kArenaRewardTag[] = "ArenaReward";
// Reason texts ("daily claim" and "arena reward") handed to GameEventManager together with the
// reply that brought the goods.
const char kDailyRewardReason[] = "每日领取";
const char kArenaRewardReason[] = "竞技场奖励";
// The hub's every scene change fades through black.
const int kTransition = kTransitionFadeBack;

// An entry button that only changes the screen.
struct SceneButton {
  // Compared by exact spelling with the name the layout gives the button.
  const char* selector;
  int sceneId;
  // True pushes the new screen on top of the hub, false replaces the hub with it.
  bool push;
};

// Searched from the top by bindTap. A button that does nothing but change the screen needs just a
// line here, while one with extra work gets its own branch there.
const SceneButton kSceneButtons[] = {
    {"inhibitorClicked", kSceneInhibitor, false}, {"equipClicked", kSceneEquipMain, false},
    {"lotteryClicked", kSceneLottery, false},     {"robClicked", kSceneRobMain, false},
    {"noticeClicked", kSceneNotice, true},        {"enterArena", kSceneLadder, true},
    {"storeClicked", kSceneStore, true},          {"onClickGA", kSceneGeocentricAdventure, false},
    {"taskClicked", kSceneDailyQuest, false},     {"settingClicked", kSceneSetting, true},
    {"friendClicked", kSceneFriend, true},        {"achievementClicked", kSceneAchievement, true},
    {"handbookClicked", kSceneHandbook, false},
};

// Activity-bar things that open a screen, by thing type.
const std::map<int, int> kThingScenes = {
    {1, kSceneMilepost},      {4, kSceneFirstPayX3},         {5, kSceneMonthlyCard},
    {8, kSceneRedBag},        {9, kSceneRankCompetition},    {10, kSceneLevelCompetition},
    {11, kSceneTaskActivity}, {12, kSceneConsumptionRefund}, {13, kSceneTwistedFate},
    {15, kSceneBushActivity}, {16, kSceneDungeonActivity},   {17, kSceneCombatRank},
};

// The energy window's place in the role's reward flags, counted from 1 (1 is the daily login reward).
int energyRewardId(int window) {
  // The numbering is not continuous: windows 1, 2 and 3 give 2, 3 and 5, so window 3 asks for
  // reward id 5. Any other window is passed through unchanged.
  switch (window) {
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 5;
    default:
      return window;
  }
}

// The screen a scene switch made: the first child of the new scene, of the kind the switch expects.
template <class T>
T* screenOf(engine::Scene* scene) {
  // The emptiness test has to come before front(), which is undefined on an empty container. A
  // null scene, a scene without children and a first child of another type all give null, so
  // callers test the result.
  return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children().front()) : nullptr;
}

void setText(engine::TextHolder* label, int value) {
  if (label) label->setText(itostr(value));
}

}  // namespace

// The order matters, since enterPVE takes the first of these the player has not passed. The vector
// is built on the first call and lives until the program ends, so returning a reference is fine.
const std::vector<int>& MainMenuScene::fallbackMaps() {
  static const std::vector<int> maps = {101, 102, 103, 104, 105};
  return maps;
}

// The sprite sheet is added before the layout is loaded, so its frames are registered by the time
// nodes are built. If the layout gives no root, the caller still gets a scene, just one without a
// child.
engine::Scene* MainMenuScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Frames::shared().addSheet(kSpriteSheet);
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root);
  return scene;
}

MainMenuScene* MainMenuScene::create() { return engine::makeAutoreleased<MainMenuScene>(); }

// Registers a slot twice: _members writes the node into it during binding, and _memberLookup reads
// it back by name. The closure keeps the slot's address rather than its value, so it sees a node
// bound later. The slot must therefore be a field that lives as long as this object.
template <class T>
void MainMenuScene::addMember(const char* name, T** slot) {
  _members.add(name, slot);
  _memberLookup[name] = [slot]() -> engine::Node* { return *slot; };
}

// Registration happens at construction so that the slots exist before the layout starts binding.
// The strings are matched literally, odd spellings such as "_archivementBadge" included, so
// renaming one means renaming it in the layout as well.
MainMenuScene::MainMenuScene() {
  addMember("_playerName", &_playerName);
  addMember("_playerLevel", &_playerLevel);
  addMember("_playerGold", &_playerGold);
  addMember("_playerPVEEnergy", &_playerPVEEnergy);
  addMember("_playerPVPEnergy", &_playerPVPEnergy);
  addMember("_playerGem", &_playerGem);
  addMember("_playerVIPLevel", &_playerVIPLevel);
  addMember("_playerExp", &_playerExp);
  addMember("_noticeNum", &_noticeNum);
  addMember("_pveFollowHelp", &_pveFollowHelp);
  addMember("_robFollowHelp", &_robFollowHelp);
  addMember("_inhibitorMenuItem", &_inhibitorMenuItem);
  addMember("_lotteryMenuItem", &_lotteryMenuItem);
  addMember("_rankMenuItem", &_rankMenuItem);
  addMember("_equipMenuItem", &_equipMenuItem);
  addMember("_robMenuItem", &_robMenuItem);
  addMember("_bagMenuItem", &_bagMenuItem);
  addMember("_noticeMenuItem", &_noticeMenuItem);
  addMember("_exploreMenuItem", &_exploreMenuItem);
  addMember("_formationMenuItem", &_formationMenuItem);
  addMember("_taskMenuItem", &_taskMenuItem);
  addMember("_achievementMenuItem", &_achievementMenuItem);
  addMember("_handbookMenuItem", &_handbookMenuItem);
  addMember("_settingMenuItem", &_settingMenuItem);
  addMember("_friendMenuItem", &_friendMenuItem);
  addMember("_inhibitorLabel", &_inhibitorLabel);
  addMember("_lotteryLabel", &_lotteryLabel);
  addMember("_rankLabel", &_rankLabel);
  addMember("_equipLabel", &_equipLabel);
  addMember("_robLabel", &_robLabel);
  addMember("_bagLabel", &_bagLabel);
  addMember("_noticeLabel", &_noticeLabel);
  addMember("_exploreLabel", &_exploreLabel);
  addMember("_formationLabel", &_formationLabel);
  addMember("_taskLabel", &_taskLabel);
  addMember("_friendBadge", &_friendBadge);
  addMember("_taskBadge", &_taskBadge);
  addMember("_bagBadge", &_bagBadge);
  addMember("_archivementBadge", &_archivementBadge);
  addMember("_activityTableViewHolder", &_activityTableViewHolder);
}

MainMenuScene::~MainMenuScene() {
  // The observers capture a bare this, so none may outlive the object, even if it is destroyed
  // without a preceding onExit.
  engine::Notifier::shared().removeAll(this);
  // The bar's source goes with this object, before the base releases the table view.
  if (_activityTable) {
    _activityTable->setSource(nullptr);
    _activityTable->setListener(nullptr);
  }
}

bool MainMenuScene::init() {
  // A failed base init returns before the two models exist, which is one reason other methods test
  // them for null.
  if (!engine::InputLayer::init()) return false;
  _dailyQuests = DailyQuestModel::make();
  _vipTasks = VipTaskModel::make();
  // Badge and activity-bar refreshes run at this interval rather than on each frame.
  every(kUpdateKey, kRefreshSeconds, [this](float dt) { update(dt); });
  return true;
}

// An empty handler tells the caller that this object does not serve the name. Names aimed at
// another target are turned away first, so an equal name elsewhere cannot trigger a hub action.
engine::ActionBinder::TapHandler MainMenuScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // The lambda captures the table row by copy, so the handler carries its own scene id and push
  // flag.
  for (const SceneButton& button : kSceneButtons)
    if (name == button.selector) return [this, button](engine::Node*) { switchScene(button.sceneId, button.push); };
  if (name == "pveClicked") return [this](engine::Node*) { requestEnterPVE(); };
  if (name == "formationClicked") return [this](engine::Node*) { formationClicked(); };
  if (name == "bagClicked") return [this](engine::Node*) { bagClicked(); };
  return {};
}

// The pay entry arrives through the button binding instead of the tap binding, so it is missing
// from the tables above. The handler ignores the event number it is given.
engine::ActionBinder::ButtonHandler MainMenuScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "payClicked") return {};
  return [this](engine::Node*, int) { switchScene(kScenePay, true); };
}

// The target is checked first, so a name meant for another object never reaches the slots.
bool MainMenuScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// The result is null both for a name never registered and for a registered slot the layout left
// unfilled.
engine::Node* MainMenuScene::boundMember(const std::string& name) const {
  auto it = _memberLookup.find(name);
  return it == _memberLookup.end() ? nullptr : it->second();
}

void MainMenuScene::switchScene(int sceneId, bool push) {
  GameManager* gm = GameManager::sharedGameManager();
  if (push)
    gm->pushSceneWithID(sceneId, kTransition);
  else
    gm->replaceSceneWithID(sceneId, kTransition);
}

// Bypasses switchScene because it needs the new scene back to attach the completion callback. That
// callback captures nothing, so it does not depend on this hub still existing when the formation
// screen finishes.
void MainMenuScene::formationClicked() {
  engine::Scene* scene = GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroFormation, kTransition);
  if (auto* formation = screenOf<HeroFormationLayer>(scene))
    formation->setOnCompleteCallback(
        CallbackHelper::create([] { GameManager::sharedGameManager()->popScene(kTransition); }));
}

// Opening the bag counts as having seen its news. The count drops to zero here, and the dot itself
// follows on the next update.
void MainMenuScene::bagClicked() {
  switchScene(kSceneBag, true);
  BadgeManager::shared()->setBadgeNum(EBadgeType::Bag, 0);
}

// Runs once the slots are bound, which the bar, the lock table and the activity bar all rely on.
void MainMenuScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_playerExp) {
    _expBar = createProgressBarFor(_playerExp, true);
    if (_expBar) {
      // Starting from zero makes the first updatePlayerData fill the bar from empty.
      _expBar->setPercentage(0);
      // One step above the bar, so the name is not covered by it.
      if (_playerName) _playerName->setZ(_expBar->z() + 1);
    }
  }
  for (engine::Node* node : {static_cast<engine::Node*>(_noticeNum), _pveFollowHelp, _robFollowHelp, _friendBadge})
    if (node) node->setVisible(false);
  fillLockTable();
  buildActivityBar();
  // Badges start hidden and stay so until update finds a reason to show them.
  for (engine::Node* node : {_taskBadge, _archivementBadge, _friendBadge, _bagBadge})
    if (node) node->setVisible(false);
}

// Groups a button with its label under the scene it opens, so both vanish together while that
// function is locked. The settings button has no entry, so the lock pass in onEnter leaves it
// alone.
void MainMenuScene::fillLockTable() {
  const std::pair<int, std::vector<engine::Node*>> entries[] = {
      {kSceneInhibitor, {_inhibitorMenuItem, _inhibitorLabel}},
      {kSceneLottery, {_lotteryMenuItem, _lotteryLabel}},
      {kSceneBag, {_bagMenuItem, _bagLabel}},
      {kSceneLadder, {_rankMenuItem, _rankLabel}},
      {kSceneEquipMain, {_equipMenuItem, _equipLabel}},
      {kSceneRobMain, {_robMenuItem, _robLabel}},
      {kSceneDailyQuest, {_taskMenuItem, _taskLabel}},
      {kSceneAchievement, {_achievementMenuItem}},
      {kSceneNotice, {_noticeMenuItem}},
      {kSceneExplore, {_exploreMenuItem, _exploreLabel}},
      {kSceneHeroFormation, {_formationMenuItem, _formationLabel}},
      {kSceneFriend, {_friendMenuItem}},
      {kSceneHandbook, {_handbookMenuItem}},
  };
  // Cleared first, so a second run would not list nodes twice. Null nodes are dropped below, which
  // lets onEnter use the entries without a check.
  _lockTable.clear();
  for (const auto& [sceneId, nodes] : entries)
    for (engine::Node* node : nodes)
      if (node) _lockTable[sceneId].push_back(node);
}

void MainMenuScene::buildActivityBar() {
  // The lock is read when the layout loads, not again in onEnter. While it is locked,
  // _activityTable stays null, and update and reloadActivityBar skip the bar.
  bool locked = GameManager::sharedGameManager()->checkFunctionIsLock("activity-bar", false);
  if (!_activityTableViewHolder) return;
  _activityTableViewHolder->setVisible(!locked);
  if (locked) return;
  // The items are prepared before the table is created, because the table takes its cells from
  // _activityBar as its source.
  _activityBar.initThings();
  _activityBar.updateItems();
  CCTableViewBlock* table = CCTableViewBlock::create(&_activityBar, _activityTableViewHolder->contentSize());
  table->setListener(&_activityBar);
  table->setDirection(engine::ScrollDirection::Horizontal);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setPosition(engine::Point::Zero);
  table->setAnchor(engine::Point::Zero);
  table->reloadData();  // lays the cells out along the direction just set
  _activityTableViewHolder->addChild(table);
  table->setTouchMode(engine::TouchMode::OneByOne);
  table->setTouchPriority(kActivityBarPriority);
  _activityTable = table;
}

engine::Timelines* MainMenuScene::timelines() const { return engine::Timelines::of(this); }

void MainMenuScene::onEnter() {
  engine::InputLayer::onEnter();
  GameManager* gm = GameManager::sharedGameManager();
  // Both ways every time, so a function opened on another screen shows when the player comes back.
  for (const auto& [sceneId, nodes] : _lockTable) {
    // Asked again on each entry and applied in both directions, so the buttons follow the current
    // lock state instead of the one at load time.
    bool locked = gm->checkFunctionIsLock(static_cast<SCENE_ID>(sceneId), false);
    for (engine::Node* node : nodes) node->setVisible(!locked);
  }
  gm->enableFetchNotices(true);
  gm->fetchNotices(0);
  if (engine::Timelines* t = timelines()) t->setListener(this);
  if (_dailyQuests) _dailyQuests->updateDailyQuests();
  if (_vipTasks) _vipTasks->query();
  // Paired with removeAll in onExit, so repeated visits do not stack up duplicate observers.
  observe();
}

void MainMenuScene::observe() {
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kRoleNoticesUpdated, [this](engine::RefCounted*) { updateNoticeNum(); });
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updatePlayerData(); });
  notifier.observe(this, notification::kActivityButtonClicked, [this](engine::RefCounted* payload) {
    // The payload must be a boxed integer holding the thing type. A null payload or one of another
    // kind is ignored.
    if (auto* type = dynamic_cast<engine::BoxedInt*>(payload)) onActivityButtonClicked(type->value());
  });
  notifier.observe(this, notification::kMeditationClicked, [this](engine::RefCounted*) { requestRestoreEnergy(); });
  notifier.observe(this, notification::kTriggerActivityBarReload, [this](engine::RefCounted*) { reloadActivityBar(); });
  notifier.observe(this, DailyQuestModel::kUpdated, [this](engine::RefCounted*) { onDailyQuestsUpdated(); });
}

// Painting the data here starts the experience bar's motion after the fade has finished.
void MainMenuScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  updatePlayerData();
}

void MainMenuScene::onExit() {
  engine::InputLayer::onExit();
  // Cleared only if it is still this object, so a listener that has since taken over is kept.
  if (engine::Timelines* t = timelines(); t && t->listener() == this) t->setListener(nullptr);
  engine::Notifier::shared().removeAll(this);
  GameManager::sharedGameManager()->enableFetchNotices(false);
}

void MainMenuScene::updatePlayerData() {
  const User* self = User::Self();
  if (_playerName) _playerName->setText(self->roleName);
  setText(_playerLevel, self->level);
  setText(_playerGold, self->gold);
  setText(_playerPVEEnergy, self->energy);
  setText(_playerPVPEnergy, self->pkPoint);
  setText(_playerGem, self->coin);
  setText(_playerVIPLevel, self->vipLevel);
  if (_expBar) {
    // A maximum of 0 counts as a full bar and avoids dividing by zero. Multiplying by 100.0 first
    // makes the division floating-point: 30 of 120 gives 25.0. Experience above the maximum, such
    // as 150 of 120, gives 125 and is capped at 100 below.
    double target = self->maxExp == 0 ? 100.0 : self->exp * 100.0 / self->maxExp;
    if (target >= 100.0) target = 100.0;
    // Stops a motion still running, so two do not move the bar at once. The new one starts from
    // the current percentage, so the bar does not jump. When the target is lower, as from 90 to
    // 10, it runs backwards.
    _expBar->stopAllMotions();
    _expBar->runMotion(
        engine::motion::progressFromTo(kExpBarSeconds, _expBar->percentage(), static_cast<float>(target)));
  }
  // At most one of the two hints is visible. Energy 4 shows the PVE hint, energy 3 with 6 PVP
  // points shows the rob hint, and energy 3 with 5 points shows neither.
  if (_pveFollowHelp) _pveFollowHelp->setVisible(self->energy > 3);
  if (_robFollowHelp) _robFollowHelp->setVisible(self->energy <= 3 && self->pkPoint > 5);
}

// A badge is touched only while its menu button is visible, so a locked function, whose button
// onEnter hid, gets no dot of its own from here.
void MainMenuScene::update(float) {
  if (_activityTable) _activityBar.updateItems();
  if (_friendBadge && _friendMenuItem && _friendMenuItem->isVisible()) {
    ChatHelper* chat = ChatHelper::share();
    _friendBadge->setVisible(chat->unreadCount() > 0 || chat->sizeOfRequest() > 0);
  }
  BadgeManager* badges = BadgeManager::shared();
  if (_bagBadge && _bagMenuItem && _bagMenuItem->isVisible())
    _bagBadge->setVisible(badges->getBadgeNum(EBadgeType::Bag) > 0);
  if (_taskBadge && _taskMenuItem && _taskMenuItem->isVisible())
    _taskBadge->setVisible(badges->getBadgeNum(EBadgeType::DailyQuest) > 0);
  if (_archivementBadge && _achievementMenuItem && _achievementMenuItem->isVisible())
    _archivementBadge->setVisible(_vipTasks && _vipTasks->hasCanReward());
  updateNoticeNum();
}

void MainMenuScene::updateNoticeNum() {
  if (!_noticeMenuItem || !_noticeMenuItem->isVisible() || !_noticeNum) return;
  // Notices and mails share one number: 2 new notices and 3 new mails show 5. With none, the
  // circle is hidden and set to 0.
  int n = User::Self()->numNewNotice() + User::Self()->numNewEmail();
  _noticeNum->setVisible(n > 0);
  _noticeNum->setNum(n > 0 ? n : 0);
}

// Writes the badge count alone, and update turns it into a visible dot later. Without a reward
// row, or with a score below its condition, the count becomes 0, while a score equal to the
// condition already counts as reached.
void MainMenuScene::onDailyQuestsUpdated() {
  if (!_dailyQuests) return;
  const DailyQuestRewardPrototype* row = _dailyQuests->getScoreRewardProto();
  bool reached = row && _dailyQuests->getTaskScore() >= row->condition;
  BadgeManager::shared()->setBadgeNum(EBadgeType::DailyQuest, reached ? 1 : 0);
}

void MainMenuScene::reloadActivityBar() {
  if (_activityTable) _activityTable->reloadData();
}

// Null or a node that is not a DialogLayer is dropped quietly. The dialog joins the scene tree
// before show is called on it.
void MainMenuScene::showDialog(engine::Node* dialog) {
  auto* shown = dynamic_cast<DialogLayer*>(dialog);
  if (!shown) return;
  addChild(shown);
  shown->show();
}

// Types found in kThingScenes are pushed as plain screens. The rest need more than a switch and
// are handled one by one below, and a type known to neither does nothing.
void MainMenuScene::onActivityButtonClicked(int type) {
  auto scene = kThingScenes.find(type);
  if (scene != kThingScenes.end()) {
    switchScene(scene->second, true);
    return;
  }
  GameManager* gm = GameManager::sharedGameManager();
  switch (type) {
    case 2:
      gm->showWebView(engine::AppConfig::shared().getString("homepage", kDefaultHomepage));
      break;
    case 3:
      showDialog(FirstPayBonusDialog::make());
      break;
    case 6:
      requestDailyReward();
      break;
    case 7:
      requestArenaReward();
      break;
    case 14:
      showDialog(RestoreEnergyLayer::make());
      break;
    case 18:
      // The hub is replaced here, unlike the pushed screens above, and the returned scene is
      // needed to call setInfo on the roller.
      if (auto* roller = screenOf<LuckyRollerScene>(gm->replaceSceneWithID(kSceneLuckyRoller, kTransition)))
        roller->setInfo();
      break;
    case 101:
      OfferWallTapjoy::shared()->present();
      break;
    default:
      break;
  }
}

// The common path of all requests here: the form body is encoded, the tag travels with the call to
// identify the reply, and the indicator stays up until onHttpRequestCompleted hides it.
void MainMenuScene::send(const char* servlet, const std::string& body, const char* tag) {
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(HttpHost::Host()->make(servlet, true));
  call->setMethod(engine::HttpMethod::Post);
  call->setBody(servletform::encodeBody(body));
  call->setTag(tag);
  call->setCallback(this, [this](engine::HttpService* service, const engine::HttpResult& response) {
    onHttpRequestCompleted(service, response);
  });
  engine::HttpService::shared().send(call);
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

// The map is chosen after the reply, because the level progress it brings decides which maps count
// as passed.
void MainMenuScene::requestEnterPVE() { send(servlet::kPVEServlet, "data={\"type\":1}", servlet::kPVEServlet); }

void MainMenuScene::requestDailyReward() {
  send(servlet::kRoleBaseServlet, "data={\"type\":1,\"id\":1}", kDailyRewardTag);
}

void MainMenuScene::requestRestoreEnergy() {
  int window = User::getRecoveEnergyStage();
  // A stage below 1 has no reward to claim, so nothing is sent and no indicator appears.
  if (window < 1) return;
  send(servlet::kRoleBaseServlet, "data={\"type\":1,\"id\":" + std::to_string(energyRewardId(window)) + "}",
       kRestoreEnergyTag);
}

void MainMenuScene::requestArenaReward() { send(servlet::kCompeteServlet, "data={\"type\":4}", kArenaRewardTag); }

void MainMenuScene::onHttpRequestCompleted(engine::HttpService*, const engine::HttpResult& response) {
  GameManager* gm = GameManager::sharedGameManager();
  // Hidden before the first early return, so a failed or unreadable reply cannot leave the
  // indicator up.
  gm->hideActivityIndicator();
  if (!gm->checkResponse(response)) return;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  Json::Value reply;
  if (!readJsonData(&bytes, reply) || !reply.isObject()) return;
  const Json::Value& error = reply["errorCode"];
  // Binding to the shared null value keeps the reference valid when errorCode is missing or not an
  // object.
  const Json::Value& code = error.isObject() ? error["code"] : Json::Value::nullSingleton();
  // Success needs an explicit integer 0. A reply with no code, or with one of another type, is
  // treated as an error and shows its description, or an empty message if there is none.
  if (!code.isInt() || code.asInt() != 0) {
    const Json::Value& desc = error.isObject() ? error["desc"] : Json::Value::nullSingleton();
    gm->showMessageBox(desc.isString() ? desc.asString() : std::string());
    return;
  }
  // A reply without its call gets an empty tag, which matches no branch and is dropped.
  const std::string tag = response.call() ? response.call()->tag() : std::string();
  if (tag == servlet::kPVEServlet) {
    // Must come before enterPVE, which asks the player record which maps have been passed.
    User::Self()->updateLevelProgress(reply["pve"]);
    enterPVE();
  } else if (tag == kDailyRewardTag) {
    onDailyReward(reply);
  } else if (tag == kRestoreEnergyTag) {
    onRestoreEnergy(reply);
  } else if (tag == kArenaRewardTag) {
    onArenaReward(reply);
  }
}

void MainMenuScene::onDailyReward(const Json::Value& reply) {
  // Given the reply while User still holds the old values, so it has to stay ahead of
  // LoadFromJson.
  GameEventManager::shared()->checkUserData(reply, kDailyRewardReason);
  User::Self()->LoadFromJson(reply);
  updatePlayerData();
  showDialog(ArenaOrDailyReward::makeDailyReward(PvEServerResponse(reply).getDroppedItemsAll()));
}

void MainMenuScene::onRestoreEnergy(const Json::Value& reply) {
  User::Self()->LoadFromJson(reply);
  updatePlayerData();
  // Posted after the player record is loaded, so observers that read it find the new energy.
  engine::Notifier::shared().post(notification::kEnergyRestored);
}

void MainMenuScene::onArenaReward(const Json::Value& reply) {
  GameEventManager::shared()->checkUserData(reply, kArenaRewardReason);
  // Saved before LoadFromJson can overwrite it, because the dialog is about the rank the reward
  // was earned with.
  int rankBefore = User::Self()->arenaRewardRank;
  User::Self()->LoadFromJson(reply);
  updatePlayerData();
  showDialog(ArenaOrDailyReward::makeArenaReward(rankBefore, PvEServerResponse(reply).getDroppedItemsAll()));
}

void MainMenuScene::enterPVE() {
  int map = User::Self()->mapId;
  // A map id of 0 means no current map, so the first fallback not yet passed is used. With 101 and
  // 102 passed, that is 103. With all of them passed, map stays 0 and the world map opens.
  if (map == 0) {
    for (int candidate : fallbackMaps())
      if (!User::Self()->hasPassedMap(candidate)) {
        map = candidate;
        break;
      }
  }
  GameManager* gm = GameManager::sharedGameManager();
  // The id must also exist in the map table, and an unknown one leads to the world map as well.
  // The map is selected before the switch, so the choice is already in place when the explore
  // screen is created.
  if (map != 0 && DBTableBase<MapPrototype, int>::findByID(map)) {
    gm->selectMap(map);
    gm->replaceSceneWithID(kSceneExplore, kTransition);
    return;
  }
  gm->replaceSceneWithID(kSceneWorldMap, kTransition);
}
