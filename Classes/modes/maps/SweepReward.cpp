/*
 * Shows the outcome of a sweep as a scrolling list. make() loads the layout, which binds the
 * holder node, then copies the rounds out of the model's last reply and builds the list inside the
 * holder. From then on the list pulls its content through cellCount(), cellSize() and cellAt(), so
 * the rounds and the row size have to be set before it is loaded.
 */
#include "modes/maps/SweepReward.h"

#include "base/LoadCCB.h"
#include "engine/ui/ListCell.h"
#include "modes/maps/SweepModel.h"
#include "modes/maps/SweepRewardItem.h"
#include "runtime/DialogClosing.h"

SweepReward::SweepReward() { _members.add("_tableViewHolder", &_tableViewHolder); }

SweepReward* SweepReward::create() { return engine::makeAutoreleased<SweepReward>(); }

SweepReward* SweepReward::make(std::shared_ptr<SweepModel> model) {
  auto* dialog = dynamic_cast<SweepReward*>(loadCCB(kLayout, "SweepReward", SweepRewardLoader::loader()));
  if (!dialog) return nullptr;
  // Without a model the dialog still opens, with no rows.
  if (model) {
    for (auto& round : PvEServerResponse(model->lastReply()).getSweepRewards()) dialog->_rounds.push_back(round);
  }
  dialog->makeList();
  return dialog;
}

void SweepReward::makeList() {
  // Without the holder no list is made and list() stays null, yet make() still returns the dialog.
  if (!requireNode<engine::Node>(_tableViewHolder)) return;
  // Every row has the holder's width and one row's height, measured once.
  if (SweepRewardItem* sample = SweepRewardItem::make({0, PvEServerResponse()}))
    _rowSize = engine::Size(_tableViewHolder->contentSize().width, sample->contentSize().height);
  _list = engine::CellList::create(this, _tableViewHolder->contentSize());
  if (!_list) return;
  _list->setDirection(engine::ScrollDirection::Vertical);
  _list->setPosition(engine::Point::Zero);
  _list->setAnchor(engine::Point::Zero);
  _list->setFillOrder(engine::FillOrder::TopDown);
  _tableViewHolder->addChild(_list.get());
  // Comes last, since the list's questions are answered from _rounds and _rowSize.
  _list->reloadData();
}

std::vector<int> SweepReward::mapIds() const {
  std::vector<int> ids;
  for (const auto& round : _rounds) ids.push_back(round.first);
  return ids;
}

int SweepReward::cellCount(engine::CellList*) { return static_cast<int>(_rounds.size()); }

engine::Size SweepReward::cellSize(engine::CellList*) { return _rowSize; }

engine::ListCell* SweepReward::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell may still hold the row of another index, so it is emptied first. An index out of
  // range then gives back an empty cell rather than null.
  cell->removeAllChildren(true);
  if (index >= 0 && static_cast<std::size_t>(index) < _rounds.size()) {
    if (SweepRewardItem* row = SweepRewardItem::make(_rounds[static_cast<std::size_t>(index)])) cell->addChild(row);
  }
  return cell;
}

void SweepReward::confirmClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler SweepReward::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are resolved only for this dialog's own layout; an empty handler is returned for any
  // other target or name.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  return {};
}

bool SweepReward::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
