/*
 * Runs a ranking screen whose data and requests come from the virtual methods of the derived pane.
 * Entering registers the observers, sends the query and starts a one-second countdown timer;
 * leaving undoes the timer and the observers. Replies arrive as notifications, after which the
 * table and the player's own labels are redrawn from the model's current rows and rank. The pane
 * is also the table's cell source, so the two are separated on destruction.
 */
#include "shop/CompetitionPane.h"

#include <map>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/scene/Timers.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/RankCompetitionModel.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"
#include "shop/ShopReply.h"

namespace {

const char kCountdownKey[] = "CompetitionPane.countdown";

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

// Copies the struct but not the texts: the strings that Names points to must outlive the pane.
CompetitionPane::CompetitionPane(const Names& names) : _names(names) {
  _members.add("_rankTableHolder", &_rankTableHolder);
  _members.add("_myLevel", &_myLevel);
  _members.add("_myRank", &_myRank);
  _members.add("_inRank", &_inRank);
  _members.add("_notInRank", &_notInRank);
  _members.add("_countdown", &_countdown);
  _members.add("_timeoverHint", &_timeoverHint);
  _members.add("_rewardButton", &_rewardButton);
}

CompetitionPane::~CompetitionPane() {
  // The list is reference-counted and may outlive the pane; without this it would keep a pointer
  // to a destroyed source.
  if (_table) _table->setSource(nullptr);
}

bool CompetitionPane::init() {
  if (!AbstractActivityPane::init()) return false;
  _model = RankCompetitionModel::make();
  return true;
}

void CompetitionPane::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Done here because the list goes into _rankTableHolder, which is bound only while the layout
  // loads.
  _table = shop_layout::addTopDownList(this, _rankTableHolder);
}

void CompetitionPane::onEnter() {
  AbstractActivityPane::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The observers come before activatePane() below, so that the query's answer finds them. The
  // labels are also filled once before the answer, from what is already known.
  notifier.observe(this, _names.query, [this](engine::RefCounted*) {
    manager()->hideActivityIndicator();
    updateTable();
    updateMyInfo();
  });
  notifier.observe(this, _names.queryFailed, shop_reply::showFailure);
  notifier.observe(this, _names.reward, [this](engine::RefCounted*) {
    manager()->hideActivityIndicator();
    reward_drops::show(nullptr, lastReward(), nullptr);
  });
  notifier.observe(this, _names.rewardFailed, shop_reply::showFailure);
  updateMyInfo();
  activatePane();
  // Calls the derived pane's updateCountdown() once a second; onExit() cancels it with the same
  // owner and key.
  engine::Timers::shared().schedule(this, kCountdownKey, 1.0f, [this](float) { updateCountdown(); });
}

void CompetitionPane::onExit() {
  engine::Timers::shared().cancel(this, kCountdownKey);
  engine::Notifier::shared().removeAll(this);
  AbstractActivityPane::onExit();
}

// Runs both on entering and when the pane's tab is chosen, and each call sends a new query. The
// indicator shown here is hidden by the query's observer.
void CompetitionPane::activatePane() {
  manager()->showActivityIndicator(this);
  query();
}

// A rank below 1 means not ranked: rank 0 shows _notInRank and hides _myRank and _inRank. The rank
// text is written even then, but stays out of sight.
void CompetitionPane::updateMyInfo() {
  if (_myLevel) setLabelText(_myLevel, levelText(User::Self()->level));
  const int rank = ownRank();
  shop_layout::show(_myRank, rank > 0);
  shop_layout::show(_inRank, rank > 0);
  shop_layout::show(_notInRank, rank < 1);
  if (_myRank) setLabelText(_myRank, std::to_string(rank));
}

void CompetitionPane::updateTable() {
  if (_table) _table->reloadData();
}

// Both ends count as inside: for a window from 100 to 200 the button can be enabled at 100 and at
// 200, but not at 201. The time and the window must be in the same unit.
void CompetitionPane::updateRewardButton(std::int64_t now) {
  if (!_rewardButton) return;
  _rewardButton->setEnabled(rewardBeginTimestamp() <= now && rewardEndTimestamp() >= now && hasReward());
}

void CompetitionPane::updateUI() {
  updateMyInfo();
  updateTable();
  updateCountdown();
}

int CompetitionPane::cellCount(engine::CellList*) { return static_cast<int>(rows().size()); }

engine::Size CompetitionPane::cellSize(engine::CellList*) {
  // Measured once per cell layout and kept for the process.
  static std::map<std::string, engine::Size> sizes;
  // Keyed by layout name because the map is shared by all panes of the process, and their cells
  // may differ in size.
  auto it = sizes.find(_names.cellLayout);
  if (it != sizes.end()) return it->second;
  engine::Node* root = loadCCB(_names.cellLayout);
  const engine::Size size = root ? root->contentSize() : engine::Size::Zero;
  sizes.emplace(_names.cellLayout, size);
  return size;
}

// A recycled cell still holds its old row, so it is emptied before the new layout goes in. If the
// layout is missing or the index is outside the current rows, the cell is returned empty, never
// null.
engine::ListCell* CompetitionPane::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (cell)
    cell->removeAllChildren();
  else
    cell = engine::ListCell::create();
  engine::Node* root = loadCCB(_names.cellLayout);
  const auto& list_rows = rows();
  if (!root || index < 0 || static_cast<std::size_t>(index) >= list_rows.size()) return cell;
  cell->addChild(root);
  const RankedPlayer& row = list_rows[static_cast<std::size_t>(index)];
  engine::Node* labels = root->childByTag(1);
  // Text n goes to the label tagged n, hence the tag - 1 below. The place comes from the position
  // in the list, so index 0 reads "1" and the rows must already be in ranking order.
  const std::string texts[] = {std::to_string(index + 1), row.roleName, std::to_string(row.level), lastColumn(row)};
  for (int tag = 1; tag <= 4; ++tag)
    setLabelText(labels ? labels->childByTag(tag) : nullptr, texts[static_cast<std::size_t>(tag - 1)]);
  return cell;
}

void CompetitionPane::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

// Only starts the claim; the drops are shown by the reward observer registered in onEnter().
void CompetitionPane::getRewardClicked(engine::Node*) {
  manager()->showActivityIndicator(this);
  claim();
}

engine::ActionBinder::TapHandler CompetitionPane::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "getRewardClicked") return [this](engine::Node* sender) { getRewardClicked(sender); };
  return {};
}

// Names meant for another target are refused, even if this pane has a member of that name.
bool CompetitionPane::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
