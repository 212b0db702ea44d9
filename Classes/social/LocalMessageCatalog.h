#pragma once

#include <json/value.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "social/LocalMessage.h"

class Message;

// The conversation catalog, most recent first; it owns its entries. Entries are found by their player
// (LocalMessage::getPlayerId).
class LocalMessageCatalog {
 public:
  // Each at the front: a new entry made from the message, a copy, an entry read from JSON.
  void add(const Message& message, std::int64_t buddyId);
  void add(const LocalMessage& entry);
  void add(const Json::Value& entry);
  // The array's entries in the array's order.
  void loadFromJson(const Json::Value& entries);
  // A text that does not parse gives nothing.
  void loadFromString(const std::string& text);
  Json::Value converToJson() const;
  std::string converToString() const;

  // Null outside the catalog.
  LocalMessage* get(int i) const;
  // The first entry of the player, or null.
  LocalMessage* getById(std::int64_t id) const;
  // The index of the first entry of the player, or -1.
  int indexOf(std::int64_t id) const;
  void remove(std::int64_t id);
  void removeByIndex(int i);
  void swap(int i, int j);
  void clean() { _entries.clear(); }
  int size() const { return static_cast<int>(_entries.size()); }

 private:
  std::deque<std::unique_ptr<LocalMessage>> _entries;
};
