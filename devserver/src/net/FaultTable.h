#pragma once

#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "devserver/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace devserver::net {

// The injected faults; the newest matching one applies, and a counted one is used up as it hits.
class FaultTable {
 public:
  FaultId add(Match match, Fault fault);
  void remove(FaultId id);
  std::optional<Fault> take(Channel channel, const std::string& key, std::optional<int> bodyType);

 private:
  struct Entry {
    FaultId id;
    Match match;
    Fault fault;
  };
  std::vector<Entry> _entries;
  FaultId _next = 1;
};

}  // namespace devserver::net
