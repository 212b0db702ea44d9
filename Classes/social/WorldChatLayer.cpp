/*
 * Shows the helper's chat lines in a scrolling list, with an input field and the number of chat
 * items held. Loading the layout binds the placeholder nodes, after which onLayoutLoaded builds
 * the list and the field in their places. The window is the list's data source and reads
 * WorldChatHelper directly, so it has to be reloaded when the lines change. Sending and closing
 * are left to delegates; until the owner sets them, those taps do nothing.
 */
#include "social/WorldChatLayer.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "social/SocialTableSource.h"
#include "social/WorldChatCell.h"
#include "social/WorldChatHelper.h"
#include "social/WorldMessageLayer.h"

namespace {

constexpr int kRowTag = 1;

}  // namespace

WorldChatLayer* WorldChatLayer::make() {
  // The embedded notice list is this window's alone: its loader goes in afresh for each window.
  engine::BuilderRegistry::shared().remove("WorldMessageLayer");
  engine::BuilderRegistry::shared().add("WorldMessageLayer", WorldMessageLayerLoader::loader());
  return dynamic_cast<WorldChatLayer*>(loadCCB(kLayout, "WorldChatLayer", WorldChatLayerLoader::loader()));
}

WorldChatLayer* WorldChatLayer::create() { return engine::makeAutoreleased<WorldChatLayer>(); }

WorldChatLayer::WorldChatLayer() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_inputFrame", &_inputFrame);
  _members.add("_worldMessageLayer", &_worldMessageLayer);
  _members.add("_chatItemNumber", &_chatItemNumber);
}

// Bound members are filled by now. The three steps stand alone: one whose placeholder is missing
// returns early and the others still run.
void WorldChatLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  makeTable();
  makeInput();
  updateItemUI();
}

void WorldChatLayer::makeTable() {
  if (!_tableViewLayer || !_tableViewLayer->parent()) {
    logBindingFailure();
    return;
  }
  // The list takes the placeholder's size, position and parent. It asks this window for its rows,
  // and updateTableView at the end fills it for the first time.
  _table = engine::CellList::create(this, _tableViewLayer->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setListener(this);
  _table->setPosition(_tableViewLayer->position());
  _tableViewLayer->parent()->addChild(_table);
  updateTableView();
}

void WorldChatLayer::makeInput() {
  if (!_inputFrame || !_inputFrame->parent()) {
    logBindingFailure();
    return;
  }
  engine::Node* parent = _inputFrame->parent();
  // Place, size and parent are read before the frame leaves the layout, so the field can take over
  // the same spot.
  const engine::Point position = _inputFrame->position();
  const engine::Size size = _inputFrame->contentSize();
  _inputFrame->removeFromParent(false);
  _input = engine::TextField::create(size, _inputFrame);
  if (!_input) return;
  _input->setPosition(position);
  _input->setFontSize(kInputFontSize);
  _input->setFontColor(engine::Rgb::Black);
  _input->setReturnKey(engine::ReturnKey::Done);
  _input->setInputMode(engine::InputMode::EmailAddress);
  _input->setListener(this);
  _input->setTouchPriority(kInputPriority);
  _input->setMaxLength(kInputLength);
  parent->addChild(_input, 0, kInputTag);
}

void WorldChatLayer::onEnter() {
  DialogLayer::onEnter();
  // The observer captures this window, so onExit has to remove it; pairing the two also ties the
  // updates to the time on stage.
  engine::Notifier::shared().observe(this, notification::kRoleUpdated,
                                     [this](engine::RefCounted*) { onRecvNoticeMsg(); });
}

void WorldChatLayer::onExit() {
  engine::Notifier::shared().remove(this, notification::kRoleUpdated);
  DialogLayer::onExit();
}

void WorldChatLayer::updateTableView() {
  if (!_table) return;
  // The reload comes first so that the scroll goes to the tail of the new rows. The helper keeps
  // the oldest line first, which makes the tail the newest.
  reloadTableData(_table, true);
  tableScrollToTail(_table, true);
}

void WorldChatLayer::clearInputField() {
  // The typed copy is what sendMessage passes on, so it is emptied along with the visible field.
  _typed.clear();
  if (_input) _input->setText("");
}

void WorldChatLayer::updateItemUI() {
  if (!_chatItemNumber) return;
  const Item& held = User::Self()->getItemByProtoID(WorldParPrototype::shared().chatitem);
  // A player without the item has a null entry, shown as 0.
  setLabelText(_chatItemNumber, std::to_string(held.isNull() ? 0 : held.itemNum));
}

void WorldChatLayer::onRecvNoticeMsg() {
  if (_worldMessageLayer) _worldMessageLayer->updateUI();
}

void WorldChatLayer::changed(engine::TextField*, const std::string& text) { _typed = text; }

void WorldChatLayer::sendMessage(engine::Node*) {
  if (!_send) return;
  // The delegate may take the window off its parent; the reference keeps it, and the typed text
  // passed by reference, valid until the call returns.
  engine::Retained<WorldChatLayer> keep(this);
  _send(this, _typed);
}

void WorldChatLayer::onClickedClose(engine::Node*) {
  if (!_close) return;
  // Closing normally removes the window from the scene within this call, so it is held until the
  // delegate is done.
  engine::Retained<WorldChatLayer> keep(this);
  _close(this);
}

int WorldChatLayer::cellCount(engine::CellList*) { return WorldChatHelper::share()->size(); }

engine::Size WorldChatLayer::cellSize(engine::CellList*) {
  // One size serves all rows, taken from a row made by this function.
  return SocialTableSource::rowSizeOf<WorldChatCell>([] { return WorldChatCell::make(); });
}

engine::ListCell* WorldChatLayer::cellAt(engine::CellList* list, int index) {
  // A reused list cell still carries its chat row under kRowTag, so the layout is loaded just for
  // cells without one. If loading fails, the cell stays empty and is returned all the same, and a
  // later reuse tries again.
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  auto* row = dynamic_cast<WorldChatCell*>(cell->childByTag(kRowTag));
  if (!row && (row = WorldChatCell::make()) != nullptr) cell->addChild(row, 0, kRowTag);
  if (row) row->setMsg(WorldChatHelper::share()->get(index));
  return cell;
}

void WorldChatLayer::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) onLineTouched(cell->index());
}

engine::ActionBinder::TapHandler WorldChatLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // Handlers are given for this window's own two names; another target or name gets an empty one,
  // which bindButton passes on as empty too.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "sendMessage") return [this](engine::Node* sender) { sendMessage(sender); };
  if (name == "onClickedClose") return [this](engine::Node* sender) { onClickedClose(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler WorldChatLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool WorldChatLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
