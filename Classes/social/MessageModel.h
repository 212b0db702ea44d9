#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "social/LocalMessageCatalog.h"
#include "social/MessageList.h"

// The private messages kept on the device, process-wide: the catalog of conversations and requests (one row of
// the local table "kvs" under the player area, rewritten whole), each conversation's messages (one row per text
// message under the conversation's area), the open conversation's loaded pages, the unread and request counts,
// and the social counters of the last sync. Database errors are silent. Main thread only.
class MessageModel {
 public:
  static constexpr int kPageSize = 100;
  static constexpr const char* kCatalogKey = "playerMessageInfos";

  static MessageModel* share();

  // The conversation area of a player: the player area, "-", the id.
  static std::string area(std::int64_t id);
  // A message's row key: its id in decimal.
  static std::string key(std::int64_t id);

  // Whether the id is a mutual friend.
  bool hasBuddy(std::int64_t id) const;
  // A message row from the sync or a push, filed under its sender.
  void addMessage(const Json::Value& row, bool save);
  void addMessage(std::int64_t buddyId, const Message& message, bool save);
  // Opens the player's conversation: its newest page, its unread cleared.
  void readBuddy(std::int64_t id, bool save);
  // The next page of the open conversation.
  void readMore();
  // Drops a non-friend's entry, or a friend's entry and stored conversation.
  void cleanMessages(std::int64_t id, bool save);
  // The catalog from the store, the sync's messages merged, entries of changed relations swept, then saved.
  void reset(const Json::Value& syncData);

  bool hasMore() const;
  int sizeOfMessage() const { return _messages.size(); }
  Message* getMessage(int i) const { return _messages.get(i); }
  int sizeOfLocalMessageCatalog() const { return _catalog.size(); }
  LocalMessage* getLocalMessage(int i) const { return _catalog.get(i); }
  // The open conversation's player; -1 when none is open.
  std::int64_t getReadBuddyId() const;
  // Drops the open conversation; its loaded messages stay.
  void setNoBuudyReading() { _open = nullptr; }
  // Closes the conversation and empties what it loaded.
  void unread();

  int unreadCount() const { return _unreadCount; }
  int requestCount() const { return _requestCount; }
  std::int64_t getOwnPlayerId() const { return _ownPlayerId; }
  void setOwnPlayerId(std::int64_t id) { _ownPlayerId = id; }
  int getFightCount() const { return _fightCount; }
  void setFightCount(int n) { _fightCount = n; }
  std::int64_t getSocialVersion() const { return _socialVersion; }
  void setSocialVersion(std::int64_t v) { _socialVersion = v; }
  int getDailyValue() const { return _dailyValue; }
  void setDailyValue(int v) { _dailyValue = v; }

 private:
  MessageModel() = default;
  void saveCatalog();
  // Removes the entry at i, taking it out of the counts; the open conversation never points at a removed entry.
  void removeEntry(int i);
  // Appends the rows of the open conversation's next page; a short page fixes its count.
  void loadPage();
  void takeOffUnread(int n);

  int _unreadCount = 0;
  int _requestCount = 0;
  std::int64_t _ownPlayerId = 0;
  std::int64_t _readBuddyId = 0;
  LocalMessageCatalog _catalog;
  LocalMessage _placeholder;      // the open conversation while the buddy has no entry
  LocalMessage* _open = nullptr;  // a catalog entry, the placeholder or null
  MessageList _messages;
  std::vector<std::string> _rows;
  int _fightCount = 0;
  std::int64_t _socialVersion = 0;
  int _dailyValue = 0;
};
