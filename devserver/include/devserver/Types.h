#pragma once

#include <cstdint>

namespace devserver {

// A platform account or role as the server's world numbers it; 0 = none.
using AccountId = std::int64_t;
// One WebSocket connection, unique for the server's life.
using SocketId = std::uint64_t;
// A registered fault, for clearFault().
using FaultId = std::uint64_t;

// Where a request came in: raw routes, the platform account server, zone and gate servlets, the socket channel.
enum class Channel { Raw, Platform, Servlet, Socket };

inline const char* channelName(Channel c) {
  switch (c) {
    case Channel::Raw:
      return "raw";
    case Channel::Platform:
      return "platform";
    case Channel::Servlet:
      return "servlet";
    case Channel::Socket:
      return "socket";
  }
  return "?";
}

}  // namespace devserver
