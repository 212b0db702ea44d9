/*
 * Keeps faults in the order they were added and searches them from the newest back; ids count up
 * and are not reused after a removal.
 */
#include "devserver/src/net/FaultTable.h"

#include <algorithm>
#include <utility>

namespace devserver::net {

FaultId FaultTable::add(Match match, Fault fault) {
  FaultId id = _next++;
  _entries.push_back(Entry{id, std::move(match), std::move(fault)});
  return id;
}

void FaultTable::remove(FaultId id) {
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; }),
                 _entries.end());
}

std::optional<Fault> FaultTable::take(Channel channel, const std::string& key, std::optional<int> bodyType) {
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (it->match.remaining == 0 || !it->match.matches(channel, key, bodyType)) continue;
    Fault fault = it->fault;
    // A positive count drops with each hit and the entry goes at 0; a negative one never runs out.
    // The fault is copied first because erase destroys it, and next(it).base() is the forward
    // iterator to the same entry.
    if (it->match.remaining > 0 && --it->match.remaining == 0) _entries.erase(std::next(it).base());
    return fault;
  }
  return std::nullopt;
}

}  // namespace devserver::net
