/*
 * Picks the VIP tasks of one id range, orders them by claim state and serves them as list cells.
 * updateItems copies the table rows into _rows; the count and the cells are then worked out from
 * that copy and the model's present state, so it must run again after a change that should alter
 * the order. Task 42 may be held back from the list, and cellCount and cellAt must agree on that
 * shift.
 */
#include "shop/RewardPaneDelegate.h"

#include <algorithm>
#include <optional>

#include "data/DBTableBase.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/ListCell.h"
#include "shop/EvaluationRewardItem.h"
#include "shop/PayChannel.h"
#include "shop/ShopLayout.h"
#include "shop/StoreRewardItem.h"
#include "shop/VipTaskModel.h"

namespace {

constexpr int kLastAchievement = 1000;

// Whether the channel is a meslin one, asked once for the process; unknown until then.
std::optional<bool>& meslinChannel() {
  static std::optional<bool> answer;
  return answer;
}

// 0 task 42, 1 claimable, 2 open, 3 taken.
int groupOf(const VipTaskModel& model, int id) {
  // Tested first, so task 42 leads whatever its state, even when taken.
  if (id == VipTaskModel::kEvaluationTask) return 0;
  if (!model.hasDone(id)) return 2;
  return model.hasTakenReward(id) ? 3 : 1;
}

}  // namespace

void RewardPaneDelegate::setModel(std::shared_ptr<VipTaskModel> model, bool aboveAchievements) {
  _model = std::move(model);
  _aboveAchievements = aboveAchievements;
}

void RewardPaneDelegate::updateItems() {
  _rows.clear();
  for (int id : DBTableBase<VipTaskPrototype, int>::getKeyList()) {
    // Keeps one side of the boundary: id 1000 belongs to the achievements, 1001 to the other
    // range.
    if ((id > kLastAchievement) != _aboveAchievements) continue;
    if (const VipTaskPrototype* row = DBTableBase<VipTaskPrototype, int>::findByID(id)) _rows.push_back(*row);
  }
  // Without a model there are no states to sort by, and the rows stay in key order.
  if (!_model) return;
  const VipTaskModel& model = *_model;
  std::stable_sort(_rows.begin(), _rows.end(), [&model](const VipTaskPrototype& a, const VipTaskPrototype& b) {
    int ga = groupOf(model, a.id), gb = groupOf(model, b.id);
    if (ga != gb) return ga < gb;
    // Group 0 holds a single id, so its rows compare as equal; the other groups go by seat, and
    // equal seats keep their key order.
    return ga != 0 && a.seat < b.seat;
  });
}

bool RewardPaneDelegate::evaluationOffered() {
  std::optional<bool>& meslin = meslinChannel();
  // The first answer is kept until forgetChannel empties it, while "assess" is read on each call.
  if (!meslin) meslin = PayChannel::paysOnChannelPage();
  return *meslin && WorldParPrototype::shared().assess;
}

void RewardPaneDelegate::forgetChannel() { meslinChannel().reset(); }

bool RewardPaneDelegate::evaluationApart() const {
  return _model && _model->showEvaluation && !_rows.empty() && _rows.front().id == VipTaskModel::kEvaluationTask;
}

bool RewardPaneDelegate::evaluationShown() const {
  return evaluationApart() && evaluationOffered() && !_model->hasTakenReward(VipTaskModel::kEvaluationTask);
}

int RewardPaneDelegate::cellCount(engine::CellList*) {
  int rows = static_cast<int>(_rows.size());
  // With 5 rows and task 42 held back, the list has 4 cells.
  return evaluationApart() && !evaluationShown() ? rows - 1 : rows;
}

engine::Size RewardPaneDelegate::cellSize(engine::CellList*) {
  return shop_layout::measuredOnce<StoreRewardItem>([] { return StoreRewardItem::make(VipTaskPrototype(), nullptr); });
}

engine::ListCell* RewardPaneDelegate::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A dequeued cell may still hold the item of another row.
  cell->removeAllChildren(true);
  bool skipFirst = evaluationApart() && !evaluationShown();
  // When task 42 is held back, cell 0 shows row 1, matching the count one lower.
  std::size_t at = static_cast<std::size_t>(index) + (skipFirst ? 1 : 0);
  // The sign needs its own test: index -1 with the shift would wrap round to row 0.
  if (index < 0 || at >= _rows.size()) return cell;
  engine::Node* item = nullptr;
  if (index == 0 && evaluationShown())
    item = EvaluationRewardItem::make(_rows[at], _model);
  else
    item = StoreRewardItem::make(_rows[at], _model);
  if (item) {
    item->setTag(shop_layout::kCellItemTag);
    cell->addChild(item);
  }
  return cell;
}
