/*
 * Applies changes to a player state at once and marks which role keys, keyed elements and whole
 * lists they touched. mergeInto later turns the marks into a reply, reading the values from the
 * state at that moment, so two changes to one element go out once with the latest value. The delta
 * holds marks and not values, so the state must outlive it. A full delta passes over the marks and
 * sends everything.
 */
#include "devserver/Delta.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace devserver {

namespace {

constexpr int kWhole = 1;
constexpr int kRemoved = 2;

bool isArenaTime(const std::string& key) { return key == "arenaFightTime" || key == "arenaRewardTime"; }

// Members the client takes whole elements of but never removes from.
bool keepsRemovals(const std::string& member) { return member == "pve" || member == "skin" || member == "roleNotices"; }

// Hero cards are 5xxxxx; their type (the handbook's "config") is the id without its last two digits.
bool isHeroCard(std::int64_t cardId) { return cardId >= 500000 && cardId < 600000; }

// Returns a copy, so edits reach the state and the reply only when the caller hands the list to
// replace().
Json::Value listOf(const PlayerState& state, const char* member) {
  auto it = state.whole.find(member);
  return it != state.whole.end() && it->second.isArray() ? it->second : Json::Value(Json::arrayValue);
}

void append(Json::Value& reply, const std::string& member, Json::Value element) {
  if (!reply[member].isArray()) reply[member] = Json::Value(Json::arrayValue);
  reply[member].append(std::move(element));
}

}  // namespace

Delta::Delta(PlayerState& state, std::int64_t nowMs) : _state(&state), _nowSeconds(nowMs / 1000) {}

void Delta::role(const std::string& key, Json::Value value) {
  _state->role[key] = std::move(value);
  _roleKeys.insert(key);
}

void Delta::addRole(const std::string& key, std::int64_t by) {
  role(key, Json::Int64(_state->roleInt(key) + by));
  // Coins spent inside the window, both ends excluded, also count towards totalCostCoin: by = -30
  // raises the total by 30, as subtracting a negative adds.
  if (key == "coin" && by < 0 && _spending && _spending->first < _nowSeconds && _nowSeconds < _spending->second)
    role("totalCostCoin", Json::Int64(_state->roleInt("totalCostCoin") - by));
}

void Delta::countSpendingBetween(std::int64_t beginSeconds, std::int64_t endSeconds) {
  _spending = std::make_pair(beginSeconds, endSeconds);
}

// Works on a copy and stores it back through role(), so changing one flag resends the whole array.
// An index outside 0 to size - 1 throws.
void Delta::roleFlag(const std::string& key, int index, int value) {
  Json::Value flags = _state->role[key];
  if (!flags.isArray() || index < 0 || index >= int(flags.size())) throw std::logic_error("no flag " + key);
  flags[index] = value;
  role(key, flags);
}

void Delta::upsert(const std::string& member, Json::Value element) {
  auto field = PlayerState::keyField(member);
  if (!field || !element[*field].isInt64()) throw std::logic_error("no keyed element of " + member);
  std::int64_t key = element[*field].asInt64();
  // modifyType belongs to replies and is kept out of the state; elementValue adds it on sending.
  element.removeMember("modifyType");
  _state->keyed[member][key] = std::move(element);
  // Overwrites an earlier removal mark, so removing and re-adding a key sends just the element.
  _elements[member][key] = kWhole;
  keepBooks(member, _state->keyed[member][key]);
}

// Keeps the books in step with new cards and equipment. A hero type has one entry with the highest
// rarity seen: card 500123 gives type 5001, and at rarity 3 it raises an entry of 2 but leaves one
// of 4 alone. A book that does not change is not marked for sending.
void Delta::keepBooks(const std::string& member, const Json::Value& element) {
  if (member == "card" && element["cardId"].isInt64() && isHeroCard(element["cardId"].asInt64())) {
    int type = int(element["cardId"].asInt64() / 100);
    int rarity = element["rarity"].isInt() ? element["rarity"].asInt() : 0;
    Json::Value book = listOf(*_state, "handbooks");
    for (auto& entry : book) {
      if (!entry.isObject() || !entry["config"].isInt() || entry["config"].asInt() != type) continue;
      if (entry["rarity"].isInt() && entry["rarity"].asInt() >= rarity) return;
      entry["rarity"] = rarity;
      return replace("handbooks", std::move(book));
    }
    Json::Value entry(Json::objectValue);
    entry["config"] = type;
    entry["rarity"] = rarity;
    book.append(entry);
    replace("handbooks", std::move(book));
  } else if (member == "equip" && element["equipId"].isInt()) {
    int equipId = element["equipId"].asInt();
    Json::Value book = listOf(*_state, "equipbooks");
    if (std::any_of(book.begin(), book.end(), [&](const Json::Value& v) { return v.isInt() && v.asInt() == equipId; }))
      return;
    book.append(equipId);
    replace("equipbooks", std::move(book));
  }
}

void Delta::remove(const std::string& member, std::int64_t key) {
  if (!PlayerState::keyField(member) || keepsRemovals(member)) throw std::logic_error("the client keeps " + member);
  _state->keyed[member].erase(key);
  // The removal is marked even when the state holds no such key, so the client is still told.
  _elements[member][key] = kRemoved;
}

void Delta::notice(Json::Value notice) { upsert("roleNotices", std::move(notice)); }

void Delta::replace(const std::string& member, Json::Value list) {
  _state->whole[member] = std::move(list);
  _wholes.insert(member);
}

void Delta::full() { _full = true; }

void Delta::fullRole() {
  for (const auto& key : PlayerState::roleKeys()) _roleKeys.insert(key);
}

// Joins only marks, as the values are in the shared state. For a key in both, the later mark wins:
// whole here and removed there ends as removed. This delta keeps its own clock and spending
// window.
void Delta::absorb(const Delta& later) {
  if (later._state != _state) throw std::logic_error("deltas of two states");
  _full = _full || later._full;
  _roleKeys.insert(later._roleKeys.begin(), later._roleKeys.end());
  for (const auto& [member, keys] : later._elements) {
    for (const auto& [key, type] : keys) _elements[member][key] = type;
  }
  _wholes.insert(later._wholes.begin(), later._wholes.end());
}

bool Delta::empty() const { return !_full && _roleKeys.empty() && _elements.empty() && _wholes.empty(); }

// The state stores arena times as absolute seconds, while the reply carries the seconds left: 1000
// stored at now 940 gives 60, and a time already past gives 0.
Json::Value Delta::roleValue(const std::string& key) const {
  const Json::Value& v = _state->role[key];
  if (!isArenaTime(key)) return v;
  std::int64_t at = v.isInt64() ? v.asInt64() : 0;
  return Json::Int64(at > _nowSeconds ? at - _nowSeconds : 0);
}

void Delta::mergeInto(Json::Value& reply) const {
  if (empty()) return;
  if (!reply["role"].isObject()) reply["role"] = Json::Value(Json::objectValue);
  if (_full) {
    mergeAll(reply);
  } else {
    mergeRecorded(reply);
  }
  if (reply["role"].empty()) reply.removeMember("role");
}

Json::Value Delta::elementValue(const std::string& member, const Json::Value& element) const {
  Json::Value e = element;
  if (member != "roleNotices") e["modifyType"] = kWhole;
  return e;
}

void Delta::mergeAll(Json::Value& reply) const {
  for (const auto& key : _state->role.getMemberNames()) reply["role"][key] = roleValue(key);
  for (const auto& member : PlayerState::keyedMembers()) {
    // Unlike mergeRecorded, a full reply names every keyed member, with an empty array when the
    // state has no elements.
    if (!reply[member].isArray()) reply[member] = Json::Value(Json::arrayValue);
    auto it = _state->keyed.find(member);
    if (it == _state->keyed.end()) continue;
    for (const auto& [key, element] : it->second) append(reply, member, elementValue(member, element));
  }
  for (const auto& member : PlayerState::wholeMembers()) {
    auto it = _state->whole.find(member);
    reply[member] = it == _state->whole.end() ? Json::Value(Json::arrayValue) : it->second;
  }
}

void Delta::mergeRecorded(Json::Value& reply) const {
  for (const auto& key : _roleKeys) reply["role"][key] = roleValue(key);
  for (const auto& [member, keys] : _elements) {
    std::string field = *PlayerState::keyField(member);
    auto stored = _state->keyed.find(member);
    for (const auto& [key, type] : keys) {
      // Stays null for a removal, and also for an element marked whole that has since left the
      // state; both go out as a removal.
      const Json::Value* element = nullptr;
      if (type == kWhole && stored != _state->keyed.end()) {
        auto it = stored->second.find(key);
        if (it != stored->second.end()) element = &it->second;
      }
      if (element) {
        append(reply, member, elementValue(member, *element));
        continue;
      }
      Json::Value removed(Json::objectValue);
      removed[field] = Json::Int64(key);
      removed["modifyType"] = kRemoved;
      append(reply, member, std::move(removed));
    }
  }
  for (const auto& member : _wholes) {
    auto it = _state->whole.find(member);
    reply[member] = it == _state->whole.end() ? Json::Value(Json::arrayValue) : it->second;
  }
}

}  // namespace devserver
