#pragma once

#include "devserver/Server.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace devserver::zone {

// The servlet handlers by servlet name and body "type" (Server::kNoType, Server::kAny).
class ServletTable {
 public:
  void add(const std::string& servlet, int bodyType, ServletHandler handler);
  // The exact type's handler, else the kAny one; a body without an integer type uses kNoType, then kAny.
  const ServletHandler* find(const std::string& servlet, std::optional<int> bodyType) const;
  bool knows(const std::string& servlet) const;

 private:
  std::map<std::pair<std::string, int>, ServletHandler> _handlers;
};

}  // namespace devserver::zone
