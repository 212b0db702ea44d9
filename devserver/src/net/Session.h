#pragma once

namespace devserver::net {

// A live connection the server can end when it stops.
class Session {
 public:
  // What a connection counts against: the HTTP or the socket bound, or the refused ones being answered (read
  // first, or answered at once).
  enum class Kind { Http, Refused, RefusedAtOnce, Socket };

  virtual ~Session() = default;
  virtual Kind kind() const = 0;
  // Ends it the polite way (a socket's close frame 1001); held replies and timers are released.
  virtual void shutdown() = 0;
  // Closes the transport now, for peers that do not finish the polite way in time.
  virtual void forceClose() = 0;
};

}  // namespace devserver::net
