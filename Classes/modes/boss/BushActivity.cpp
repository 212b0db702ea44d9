/*
 * Runs the grass activity pane: it shows the player's own record, a win ranking and a countdown,
 * and leads to the grass map. Entering the pane registers observers, asks the model for the ranks
 * and starts a one-second timer; the answer arrives as a notification that refreshes table and
 * record from the model. Leaving it cancels the timer and the observers. The pane is also the
 * table's cell source, so the model has to exist before the table is first loaded.
 */
#include "modes/boss/BushActivity.h"

#include <cmath>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Timers.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "modes/ModeHint.h"
#include "modes/boss/DungeonModel.h"
#include "modes/maps/ConfirmMap.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/RankCompetitionModel.h"

namespace {

// Names the timer for both schedule and cancel, so the two calls must use the same key.
const char kCountdownKey[] = "BushActivity.countdown";

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void setNumber(engine::Node* node, long long value, const std::string& suffix = std::string()) {
  if (node) setLabelText(node, std::to_string(value) + suffix);
}

}  // namespace

engine::Scene* BushActivity::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneBushActivity);
  if (engine::Node* pane = loadCCB(kLayout, "BushActivity", BushActivityLoader::loader())) {
    pane->setTag(kActivityId);
    scene->addChild(pane);
  }
  return scene;
}

BushActivity* BushActivity::create() { return engine::makeAutoreleased<BushActivity>(); }

BushActivity::BushActivity() {
  _members.add("_winNum", &_winNum);
  _members.add("_winRatio", &_winRatio);
  _members.add("_minPkLv", &_minPkLv);
  _members.add("_rankTableHolder", &_rankTableHolder);
  _members.add("_myWin", &_myWin);
  _members.add("_myRank", &_myRank);
  _members.add("_inRank", &_inRank);
  _members.add("_notInRank", &_notInRank);
  _members.add("_countdown", &_countdown);
  _members.add("_openLabel", &_openLabel);
  _members.add("_remainLabel", &_remainLabel);
  _members.add("_timeoverHint", &_timeoverHint);
  _members.add("_rewardButton", &_rewardButton);
}

bool BushActivity::init() {
  if (!AbstractActivityPane::init()) return false;
  setTag(kActivityId);
  // cellCount and updateMyInfo use the model without a null check, so it is made here, before the
  // layout callback loads the table.
  _model = RankCompetitionModel::make();
  return true;
}

void BushActivity::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  setNumber(_minPkLv, WorldParPrototype::shared().minpklv);
  // Without a holder there is no table; updateTable allows for that, and the rest of the pane
  // still works.
  if (!_rankTableHolder) return;
  _table = engine::CellList::create(this, _rankTableHolder->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setAnchor(engine::Point(0, 0));
  _table->setPosition(engine::Point(0, 0));
  _rankTableHolder->addChild(_table.get());
  _table->reloadData();
}

void BushActivity::onEnter() {
  AbstractActivityPane::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The observers are in place before activatePane sends the query, so that even an immediate
  // answer is caught. Each of them hides the indicator that activatePane shows.
  notifier.observe(this, notification::kQueryBushRanks, [this](engine::RefCounted*) {
    manager()->hideActivityIndicator();
    updateTable();
    updateMyInfo();
  });
  notifier.observe(this, notification::kQueryBushRanksFailed, [](engine::RefCounted* payload) {
    manager()->hideActivityIndicator();
    // A payload that is not a boxed string gives a message box with empty text.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    manager()->showMessageBox(text ? text->value() : std::string(), nullptr, -1);
  });
  updateMyInfo();
  activatePane();
  engine::Timers::shared().schedule(this, kCountdownKey, 1.0f, [this](float) { updateCountdown(); });
}

// The timer and the observers hold the bare pointer to this pane, so both are removed before it
// leaves the stage. onEnter sets them up again.
void BushActivity::onExit() {
  engine::Timers::shared().cancel(this, kCountdownKey);
  engine::Notifier::shared().removeAll(this);
  AbstractActivityPane::onExit();
}

void BushActivity::activatePane() {
  manager()->showActivityIndicator(this);
  _model->queryBushRanks();
}

void BushActivity::updateMyInfo() {
  const User* user = User::Self();
  const int wins = user->underbrushWin;
  const int losses = user->underbrushFail;
  // A player without fights gets 0 instead of a division by zero. The 100.0 keeps the division in
  // floating point, and the fraction is cut off below, not rounded: 2 wins and 1 loss give 66.67,
  // shown as 66%.
  const double ratio = wins + losses == 0 ? 0.0 : wins * 100.0 / (wins + losses);
  setNumber(_winNum, wins);
  setNumber(_winRatio, static_cast<long long>(std::trunc(ratio)), "%");
  setNumber(_myWin, _model->bushWin());
  const int rank = _model->bushRank();
  // A rank below 1 means not ranked. Exactly one of _inRank and _notInRank is visible, and the
  // number appears only together with _inRank.
  showNode(_myRank, rank > 0);
  showNode(_inRank, rank > 0);
  showNode(_notInRank, rank < 1);
  setNumber(_myRank, rank);
}

void BushActivity::updateTable() {
  if (!_table) return;
  _table->reloadData();
  // The rows start at the top, however many the last answer had.
  tableScrollToTop(_table.get(), false);
}

// Splits time into three phases, where each boundary second belongs to the later phase. With begin
// 1000 and end 2000, time 900 counts 100 seconds to the opening, 1500 counts 500 seconds to the
// reward end, and 2000 shows the time-over hint without a countdown.
void BushActivity::updateCountdown() {
  const long long now = DungeonModel::nowSeconds();
  const long long begin = activityBeginTimestamp();
  const long long end = rewardEndTimestamp();
  const bool before = now < begin;
  const bool running = !before && now < end;
  showNode(_openLabel, before);
  showNode(_remainLabel, running);
  showNode(_timeoverHint, !before && !running);
  showNode(_countdown, before || running);
  if (_countdown && (before || running))
    setLabelText(_countdown, countdownUpToMinute(static_cast<int>((before ? begin : end) - now)));
}

void BushActivity::updateUI() {
  updateMyInfo();
  updateTable();
  updateCountdown();
}

int BushActivity::cellCount(engine::CellList*) { return static_cast<int>(_model->bushRanking().size()); }

engine::Size BushActivity::cellSize(engine::CellList*) {
  // Measured on the first call and then shared by all panes of this class for the life of the
  // program, including a zero size if that first load failed.
  static const engine::Size size = [] {
    engine::Node* root = loadCCB(kCellLayout);
    return root ? root->contentSize() : engine::Size::Zero;
  }();
  return size;
}

engine::ListCell* BushActivity::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (cell)
    cell->removeAllChildren();
  else
    cell = engine::ListCell::create();
  engine::Node* root = loadCCB(kCellLayout);
  const auto& rows = _model->bushRanking();
  // The list can ask for a row the model does not have; it then gets an empty cell, not null.
  if (!root || index < 0 || static_cast<std::size_t>(index) >= rows.size()) return cell;
  cell->addChild(root);
  const RankedPlayer& row = rows[static_cast<std::size_t>(index)];
  engine::Node* labels = root->childByTag(1);
  // The order matches label tags 1 to 6. The first text is the position in the ranking plus one,
  // so the row at index 0 shows 1, whatever rank the server holds.
  const std::string texts[] = {std::to_string(index + 1),
                               std::to_string(row.level),
                               row.roleName,
                               std::to_string(row.win),
                               std::to_string(row.serverId) + localizedString("msg_26"),
                               std::to_string(row.repeatCount)};
  for (int tag = 1; tag <= 6; ++tag)
    setLabelText(labels ? labels->childByTag(tag) : nullptr, texts[static_cast<std::size_t>(tag - 1)]);
  return cell;
}

void BushActivity::enterMap(int map) {
  manager()->showActivityIndicator(this);
  // Selected before the scene is replaced, so that the choice is already made when the explore
  // scene is set up.
  manager()->selectMap(map);
  if (!manager()->replaceSceneWithID(kSceneExplore, kTransitionFadeBack)) manager()->hideActivityIndicator();
}

void BushActivity::enterClicked(engine::Node*) {
  const User* user = User::Self();
  // An order already running on a grass map takes the player straight back to that map, without
  // confirmation. An order on any other map blocks the entry with a hint, and only a player with
  // no order gets the confirm dialog for kGrassMap.
  if (user->orderId > 0 && GameManager::isGrassMap(user->mapId)) {
    enterMap(user->mapId);
    return;
  }
  if (user->orderId > 0) {
    showModeHint(this, localizedString("error24"));
    return;
  }
  ConfirmMap* confirm = ConfirmMap::make(kGrassMap);
  if (!confirm) return;
  // The callback may run after this pane is gone; the weak reference then gives null and nothing
  // happens.
  engine::WeakRef<BushActivity> self(this);
  // Its confirm completes it; the scene changes on the frame after.
  confirm->setOnCompleteCallback(CallbackHelper::create([self] {
    if (BushActivity* pane = self.get()) pane->enterMap(kGrassMap);
  }));
  addChild(confirm);
  confirm->show();
}

void BushActivity::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler BushActivity::bindTap(engine::RefCounted* target, const std::string& name) {
  // Both casts lead to the same base, so the addresses compare correctly despite the multiple
  // inheritance.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "enterClicked") return [this](engine::Node* sender) { enterClicked(sender); };
  return {};
}

bool BushActivity::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
