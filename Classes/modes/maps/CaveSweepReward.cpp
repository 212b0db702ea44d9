/*
 * Lists a sweep's results in a scrolling table for which the dialog itself supplies the cells.
 * Loading the layout comes first and creates the table while there are no entries yet; make then
 * copies the entries out of the model's last reply and reloads. Rows are built by
 * CaveSweepRewardItem when the table asks for them, and confirming completes and removes the
 * dialog.
 */
#include "modes/maps/CaveSweepReward.h"

#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "engine/ui/ListCell.h"
#include "modes/maps/CaveSweepRewardItem.h"
#include "modes/maps/SweepModel.h"
#include "runtime/DialogClosing.h"

CaveSweepReward* CaveSweepReward::create() { return engine::makeAutoreleased<CaveSweepReward>(); }

CaveSweepReward::CaveSweepReward() { _members.add("_tableViewHolder", &_tableViewHolder); }

CaveSweepReward* CaveSweepReward::make(const std::shared_ptr<SweepModel>& model, bool defaultRows) {
  auto* list =
      dynamic_cast<CaveSweepReward*>(loadCCB(kLayout, "CaveSweepReward", CaveSweepRewardBuilderLoader::loader()));
  if (!list) return nullptr;
  // cellAt chooses the row layout by this flag, so it is set before the reload below.
  list->_defaultRows = defaultRows;
  // Without a model the list is still returned, just with no rows.
  if (model) {
    const PvEServerResponse::SweepRewards rewards = PvEServerResponse(model->lastReply()).getSweepRewards();
    for (const auto& entry : rewards) list->_entries.emplace_back(entry.first, entry.second);
  }
  if (list->_table) {
    list->_table->reloadData();
    // The list was laid out empty when its layout loaded; the rows start at its top.
    tableScrollToTop(list->_table.get(), false);
  }
  return list;
}

// Needs _tableViewHolder to be bound already: it gives the table its size and parent. Without it
// there is no table, and make skips the reload.
void CaveSweepReward::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (!_tableViewHolder) return;
  _table = engine::CellList::create(this, _tableViewHolder->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setAnchor(engine::Point(0, 0));
  _table->setPosition(engine::Point(0, 0));
  _tableViewHolder->addChild(_table.get());
  _table->reloadData();
}

int CaveSweepReward::cellCount(engine::CellList*) { return static_cast<int>(_entries.size()); }

engine::Size CaveSweepReward::cellSize(engine::CellList*) {
  // One size for every list of the process, taken from the first list's layout.
  static const engine::Size size = [this] {
    // This row is built only to measure its height. If its layout fails the height is 0; the width
    // comes from the holder, not from the row.
    CaveSweepRewardItem* row = CaveSweepRewardItem::make(_defaultRows);
    const float width = _tableViewHolder ? _tableViewHolder->contentSize().width : 0;
    return engine::Size(width, row ? row->contentSize().height : 0);
  }();
  return size;
}

engine::ListCell* CaveSweepReward::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  // A reused cell still carries the row of its former index, which would show beneath the new one.
  if (cell)
    cell->removeAllChildren();
  else
    cell = engine::ListCell::create();
  // An index out of range, or a row that fails to load, gives an empty cell rather than null.
  if (index >= 0 && static_cast<std::size_t>(index) < _entries.size())
    if (CaveSweepRewardItem* row = CaveSweepRewardItem::make(_entries[static_cast<std::size_t>(index)], _defaultRows))
      cell->addChild(row);
  return cell;
}

void CaveSweepReward::confirmClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler CaveSweepReward::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler tells the caller that this dialog has no action of that name.
  if (target != static_cast<engine::RefCounted*>(this) || name != "confirmClicked") return {};
  return [this](engine::Node* sender) { confirmClicked(sender); };
}

bool CaveSweepReward::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
