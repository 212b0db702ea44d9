#pragma once

#include "devserver/Types.h"

#include <optional>
#include <string>

namespace devserver {

// Which requests a fault hits: a channel, its key (raw path without the query, servlet name, platform type or
// socket message type), optionally the body's "type" member, and how many times.
struct Match {
  Channel channel = Channel::Raw;
  std::string key;
  std::optional<int> bodyType;
  int remaining = -1;  // -1 = every matching request

  static Match raw(std::string path);
  static Match socket(std::string type);
  // A gate or zone servlet by name.
  static Match servlet(std::string name);
  Match& once() { return times(1); }
  Match& times(int n);
  Match& always();
  Match& withBodyType(int type);

  bool matches(Channel c, const std::string& k, std::optional<int> type) const;
};

}  // namespace devserver
