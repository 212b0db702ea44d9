#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A parsed "ws://host:port/path" or "wss://..." address.
struct WsAddress {
  bool secure = false;
  std::string host;  // without brackets for IPv6 literals
  std::uint16_t port = 0;
  std::string target = "/";  // path and query

  // False for anything but ws or wss with a host, an optional port 1-65535 and an optional path.
  static bool parse(const std::string& url, WsAddress* out);
  // "host:port" as the Host header wants it.
  std::string hostHeader() const;
};

}  // namespace engine
