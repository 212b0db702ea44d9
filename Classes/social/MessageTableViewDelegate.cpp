/*
 * Feeds a table with the catalog entries whose type it takes. Counting copies them into a vector,
 * cellAt fills rows from that vector by index, and a touch hands the entry held by the row to the
 * owner.
 */
#include "social/MessageTableViewDelegate.h"

#include "social/ChatHelper.h"
#include "social/FriendScene.h"
#include "social/Message.h"
#include "social/MessageCell.h"

namespace {

std::function<MessageCell*()> maker(FriendScene* owner) {
  return [owner] { return MessageCell::make(owner); };
}

}  // namespace

bool MessageTableViewDelegate::takes(int type) const { return type == Message::kText; }

void MessageTableViewDelegate::refill() {
  _entries.clear();
  ChatHelper* chat = ChatHelper::share();
  for (int i = 0; i < chat->localMessageSize(); ++i)
    if (const LocalMessage* entry = chat->getLocalMessage(i))
      if (takes(entry->type)) _entries.push_back(*entry);
}

// Refills at every count, so cellAt indexes the same copy that gave the table its number of rows,
// even if the catalog changes in between.
int MessageTableViewDelegate::cellCount(engine::CellList*) {
  refill();
  return static_cast<int>(_entries.size());
}

engine::Size MessageTableViewDelegate::cellSize(engine::CellList*) { return rowSizeOf(maker(nullptr)); }

engine::ListCell* MessageTableViewDelegate::cellAt(engine::CellList* list, int index) {
  MessageCell* row = nullptr;
  engine::ListCell* cell = cellWithRow(list, maker(owner()), &row);
  if (row && index >= 0 && static_cast<std::size_t>(index) < _entries.size())
    row->updateUI(_entries[static_cast<std::size_t>(index)]);
  return cell;
}

void MessageTableViewDelegate::touched(engine::CellList*, engine::ListCell* cell) {
  // A cell without a MessageCell gives null here, and the touch is ignored.
  auto* row = dynamic_cast<MessageCell*>(rowOf(cell));
  if (row && owner()) owner()->onConversationTouched(row->entry());
}
