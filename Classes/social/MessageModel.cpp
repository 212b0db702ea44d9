/*
 * Keeps the conversation catalog, the loaded pages of one open conversation and two running counts
 * in step with the local table. Incoming messages go through addMessage, which updates the catalog
 * entry, the counts and, for text, the stored row. readBuddy chooses the open conversation and
 * loadPage fills its messages, while _open points into the catalog or at the placeholder. reset
 * rebuilds the catalog and the counts from the store before it merges new messages.
 */
#include "social/MessageModel.h"

#include <algorithm>

#include "data/SqliteEntity.h"
#include "social/FriendsModel.h"

MessageModel* MessageModel::share() {
  static MessageModel model;
  return &model;
}

std::string MessageModel::area(std::int64_t id) { return SqliteEntity::playerArea() + "-" + std::to_string(id); }

std::string MessageModel::key(std::int64_t id) { return std::to_string(id); }

bool MessageModel::hasBuddy(std::int64_t id) const { return FriendsModel::share()->isFriend(id); }

void MessageModel::addMessage(const Json::Value& row, bool save) {
  Message message;
  message.loadFromJson(row);
  addMessage(message.fromId, message, save);
}

void MessageModel::addMessage(std::int64_t buddyId, const Message& message, bool save) {
  // While the sender's conversation is open, text goes to the loaded list and no unread count
  // moves. Otherwise the total and the entry's noRead rise together, so the entry's share can be
  // subtracted later.
  const bool reading = _open && _open->getPlayerId() == buddyId;
  const int found = _catalog.indexOf(buddyId);
  if (LocalMessage* entry = _catalog.get(found)) {
    if (entry->type == Message::kText) {
      entry->loadFromMessage(message, buddyId);
      if (reading) {
        _messages.add(message);
      } else {
        ++_unreadCount;
        ++entry->noRead;
      }
      ++entry->count;
      // To the front, the others keeping their order.
      for (int i = found; i > 0; --i) _catalog.swap(i, i - 1);
    }
  } else {
    _catalog.add(message, buddyId);
    LocalMessage* made = _catalog.get(0);
    if (message.type == Message::kText) {
      if (reading) {
        // Without a catalog entry the open conversation was the placeholder, so _open moves to the
        // real entry.
        _open = made;
        _messages.add(message);
      } else {
        ++_unreadCount;
        ++made->noRead;
      }
      made->count = 1;
    } else if (message.type == Message::kRequest) {
      if (hasBuddy(buddyId))
        _catalog.removeByIndex(0);
      else
        ++_requestCount;
    }
  }
  // The save flag governs the catalog alone; a text row is written either way, so reset can pass
  // false and save the catalog at its end.
  if (save) saveCatalog();
  if (message.type == Message::kText)
    SqliteEntity::table()->set(area(buddyId), key(message.messageId), message.converToString(), message.date);
}

void MessageModel::readBuddy(std::int64_t id, bool save) {
  // Must come first: it empties _messages, whose size is the offset of the first page, and zeroes
  // _readBuddyId, which is set next.
  unread();
  _readBuddyId = id;
  LocalMessage* entry = _catalog.getById(id);
  if (!entry) {
    _placeholder = LocalMessage();
    _placeholder.playerId = id;
    _open = &_placeholder;
    return;
  }
  _open = entry;
  loadPage();
  if (entry->noRead != 0) {
    takeOffUnread(entry->noRead);
    entry->noRead = 0;
    if (save) saveCatalog();
  }
}

void MessageModel::readMore() {
  if (!_open) return;
  loadPage();
}

// The number already loaded is the offset: after 100 messages the next page starts at 100. If that
// page brings 40 rows, the count becomes 140 and hasMore turns false.
void MessageModel::loadPage() {
  _rows.clear();
  SqliteEntity::table()->gets(area(_open->getPlayerId()), _messages.size(), kPageSize, _rows);
  for (const std::string& row : _rows) _messages.push_back(row);
  if (static_cast<int>(_rows.size()) < kPageSize) _open->count = _messages.size();
}

void MessageModel::cleanMessages(std::int64_t id, bool save) {
  if (hasBuddy(id)) {
    if (_open && _open->getPlayerId() == id) {
      unread();
      // Moving _open to the placeholder before the entry goes keeps the conversation open for this
      // player, since removeEntry nulls _open only when it points at the removed entry.
      _placeholder = LocalMessage();
      _placeholder.playerId = id;
      _open = &_placeholder;
    }
    removeEntry(_catalog.indexOf(id));
    SqliteEntity::table()->clean(area(id));
  } else {
    // Stored rows of a non-friend stay until the sweep of the next sync.
    removeEntry(_catalog.indexOf(id));
  }
  if (save) saveCatalog();
}

void MessageModel::removeEntry(int i) {
  LocalMessage* entry = _catalog.get(i);
  if (!entry) return;
  if (entry->type == Message::kText)
    takeOffUnread(entry->noRead);
  else if (entry->type == Message::kRequest)
    _requestCount = std::max(0, _requestCount - 1);
  if (_open == entry) _open = nullptr;
  _catalog.removeByIndex(i);
}

void MessageModel::takeOffUnread(int n) { _unreadCount = std::max(0, _unreadCount - std::max(0, n)); }

void MessageModel::reset(const Json::Value& syncData) {
  // Cleared before the catalog, because it may point at an entry about to go.
  _open = nullptr;
  _catalog.clean();
  const std::string stored = SqliteEntity::table()->get(SqliteEntity::playerArea(), kCatalogKey);
  if (!stored.empty()) _catalog.loadFromString(stored);

  _unreadCount = 0;
  _requestCount = 0;
  for (int i = 0; i < _catalog.size(); ++i) {
    const LocalMessage* entry = _catalog.get(i);
    if (entry->type == Message::kText)
      _unreadCount += std::max(0, entry->noRead);
    else if (entry->type == Message::kRequest)
      ++_requestCount;
  }

  // Done before the merge, so that new text for the conversation being read goes to its list and
  // is not counted as unread.
  if (hasBuddy(_readBuddyId)) {
    LocalMessage* entry = _catalog.getById(_readBuddyId);
    if (!entry) {
      _placeholder = LocalMessage();
      _placeholder.playerId = _readBuddyId;
      entry = &_placeholder;
    }
    _open = entry;
  } else {
    unread();
  }

  const Json::Value& rows = syncData.isObject() ? syncData["messages"] : Json::Value::nullSingleton();
  if (rows.isArray())
    for (const Json::Value& row : rows) {
      Message message;
      message.loadFromJson(row);
      if (message.type == Message::kText || message.type == Message::kRequest) {
        addMessage(message.fromId, message, false);
      } else if (message.type == Message::kUnfriended) {
        // Runs while the sender is still in the friends list, since cleanMessages deletes the
        // stored rows of friends only.
        cleanMessages(message.fromId, true);
        FriendsModel::share()->friends().remove(message.fromId);
      }
    }

  for (int i = 0; i < _catalog.size();) {
    const LocalMessage* entry = _catalog.get(i);
    // Copied out because the entry is gone after removeEntry, yet its area still has to be
    // cleaned. The index stays put after a removal, which brings the next entry to i.
    const std::int64_t player = entry->getPlayerId();
    const bool friendOf = hasBuddy(player);
    if (entry->type == Message::kText && !friendOf) {
      removeEntry(i);
      SqliteEntity::table()->clean(area(player));
    } else if (entry->type == Message::kRequest && friendOf) {
      removeEntry(i);
    } else {
      ++i;
    }
  }
  saveCatalog();
}

bool MessageModel::hasMore() const { return _open && _messages.size() < _open->count; }

std::int64_t MessageModel::getReadBuddyId() const { return _open ? _open->getPlayerId() : -1; }

void MessageModel::unread() {
  _open = nullptr;
  _readBuddyId = 0;
  _rows.clear();
  _messages.clean();
}

void MessageModel::saveCatalog() {
  SqliteEntity::table()->set(SqliteEntity::playerArea(), kCatalogKey, _catalog.converToString(), -1);
}
