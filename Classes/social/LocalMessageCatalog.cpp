/*
 * Keeps the conversation entries in a deque with the newest at the front, and converts the whole
 * list to and from JSON. Lookups scan from the front, and removal by player goes through the same
 * scan, so with two entries for one player the front one is found or removed.
 */
#include "social/LocalMessageCatalog.h"

#include <utility>

#include "social/Message.h"
#include "social/SocialJson.h"

void LocalMessageCatalog::add(const Message& message, std::int64_t buddyId) {
  auto entry = std::make_unique<LocalMessage>();
  entry->loadFromMessage(message, buddyId);
  _entries.push_front(std::move(entry));
}

void LocalMessageCatalog::add(const LocalMessage& entry) { _entries.push_front(std::make_unique<LocalMessage>(entry)); }

void LocalMessageCatalog::add(const Json::Value& entry) {
  auto made = std::make_unique<LocalMessage>();
  made->loadFromJson(entry);
  _entries.push_front(std::move(made));
}

void LocalMessageCatalog::loadFromJson(const Json::Value& entries) {
  if (!entries.isArray()) return;
  // Walks backwards because each add goes to the front: for [A, B], B is added first and A ends up
  // before it. Entries already held stay behind them.
  for (Json::ArrayIndex i = entries.size(); i-- > 0;)
    if (entries[i].isObject()) add(entries[i]);
}

void LocalMessageCatalog::loadFromString(const std::string& text) { loadFromJson(social_json::parse(text)); }

Json::Value LocalMessageCatalog::converToJson() const {
  Json::Value entries(Json::arrayValue);
  for (const auto& entry : _entries) entries.append(entry->converToJson());
  return entries;
}

std::string LocalMessageCatalog::converToString() const { return social_json::styledText(converToJson()); }

LocalMessage* LocalMessageCatalog::get(int i) const {
  return i >= 0 && i < size() ? _entries[static_cast<std::size_t>(i)].get() : nullptr;
}

LocalMessage* LocalMessageCatalog::getById(std::int64_t id) const { return get(indexOf(id)); }

int LocalMessageCatalog::indexOf(std::int64_t id) const {
  for (int i = 0; i < size(); ++i)
    if (_entries[static_cast<std::size_t>(i)]->getPlayerId() == id) return i;
  return -1;
}

void LocalMessageCatalog::remove(std::int64_t id) { removeByIndex(indexOf(id)); }

void LocalMessageCatalog::removeByIndex(int i) {
  // The range check also absorbs the -1 of indexOf, so removing an unknown player does nothing.
  if (i >= 0 && i < size()) _entries.erase(_entries.begin() + i);
}

void LocalMessageCatalog::swap(int i, int j) {
  // Only the owning pointers trade places, so pointers handed out by get stay valid.
  if (i >= 0 && j >= 0 && i < size() && j < size())
    std::swap(_entries[static_cast<std::size_t>(i)], _entries[static_cast<std::size_t>(j)]);
}
