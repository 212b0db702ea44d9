#include "devserver/Delta.h"

#include <stdexcept>
#include <utility>

namespace devserver {

namespace {

constexpr int kWhole = 1;
constexpr int kRemoved = 2;

bool isArenaTime(const std::string& key) { return key == "arenaFightTime" || key == "arenaRewardTime"; }

// Members the client takes whole elements of but never removes from.
bool keepsRemovals(const std::string& member) { return member == "pve" || member == "skin" || member == "roleNotices"; }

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

void Delta::addRole(const std::string& key, std::int64_t by) { role(key, Json::Int64(_state->roleInt(key) + by)); }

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
  element.removeMember("modifyType");
  _state->keyed[member][key] = std::move(element);
  _elements[member][key] = kWhole;
}

void Delta::remove(const std::string& member, std::int64_t key) {
  if (!PlayerState::keyField(member) || keepsRemovals(member)) throw std::logic_error("the client keeps " + member);
  _state->keyed[member].erase(key);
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
