/*
 * Keeps handlers in one ordered map keyed by servlet name and body type, with lookups falling back
 * from the exact type to a catch-all.
 */
#include "devserver/src/zone/ServletTable.h"

namespace devserver::zone {

void ServletTable::add(const std::string& servlet, int bodyType, ServletHandler handler) {
  _handlers[{servlet, bodyType}] = std::move(handler);
}

const ServletHandler* ServletTable::find(const std::string& servlet, std::optional<int> bodyType) const {
  auto exact = _handlers.find({servlet, bodyType.value_or(Server::kNoType)});
  if (exact != _handlers.end()) return &exact->second;
  auto any = _handlers.find({servlet, Server::kAny});
  return any == _handlers.end() ? nullptr : &any->second;
}

bool ServletTable::knows(const std::string& servlet) const {
  // INT_MIN sorts before other types, so this lands on the name's first entry if it has one.
  auto it = _handlers.lower_bound({servlet, INT_MIN});
  return it != _handlers.end() && it->first.first == servlet;
}

}  // namespace devserver::zone
