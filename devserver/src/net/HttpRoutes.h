#pragma once

#include "devserver/Server.h"
#include "devserver/Types.h"

#include <json/value.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace devserver::net {

// What a request is called for faults, the log and the loop guard.
struct CallKey {
  std::string key;
  std::optional<int> bodyType;
  AccountId account = 0;
  std::string body;  // as the log shows it
  Json::Value json;
  bool unhandled = false;  // the route takes the path but has no handler for this request
};

// One HTTP route: its channel, body cap and handler, and how the channel names a request and words an error.
struct HttpRoute {
  Channel channel = Channel::Raw;
  std::size_t bodyLimit = 0;
  RawHandler handler;
  std::function<CallKey(const RawCall&)> classify;  // empty: the path is the key
  std::function<Reply(const RawCall&, int code, const std::string& desc)> errorReply;  // empty: {"errorCode":…}
};

// Routes by method and path: exact paths, and prefixes registered as "/dir/*" (longest first).
class HttpRoutes {
 public:
  void add(const std::string& method, const std::string& path, HttpRoute route);
  const HttpRoute* find(const std::string& method, const std::string& path) const;

 private:
  using Key = std::pair<std::string, std::string>;
  std::map<Key, HttpRoute> _exact;
  std::map<Key, HttpRoute> _prefixes;  // the prefix keeps its final "/"
};

}  // namespace devserver::net
