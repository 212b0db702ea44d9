#pragma once

#include "devserver/Fault.h"
#include "devserver/LogEntry.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "devserver/src/net/SocketFrames.h"

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver::net {

class ServerCore;
class SocketSession;

// What a socket session does with a message: frames to send (after a delay), or a close.
struct SocketOutcome {
  std::vector<SocketFrame> frames;
  std::chrono::milliseconds delay{0};
  bool held = false;  // a delayed reply counts against the held-reply bound
  std::optional<int> closeCode;
};

// Turns one client frame into its outcome: inflating, limits, the envelope, the log, the loop guard, faults and
// the handler of its type.
class SocketDispatcher {
 public:
  explicit SocketDispatcher(ServerCore& core) : _core(core) {}

  SocketOutcome dispatch(SocketSession& socket, const std::string& payload, bool binary);
  // A message over the size cap: logged, and the socket closed with 1009.
  SocketOutcome oversized(SocketSession& socket);

 private:
  struct Envelope {
    std::string type;
    std::optional<std::int64_t> id;
    std::optional<int> codec;
    Json::Value data;
  };

  std::optional<Envelope> readEnvelope(const std::string& text) const;
  LogEntry entryFor(const SocketSession& socket, const std::string& text) const;
  SocketOutcome malformed(SocketSession& socket, const std::string& text, int closeCode);
  SocketReply runHandler(const Envelope& envelope, SocketSession& socket);
  SocketOutcome shape(const SocketReply& reply, const std::optional<Fault>& fault, const Envelope& envelope,
                      LogEntry& entry);
  Json::Value replyMessage(const SocketReply& reply, const Envelope& envelope) const;

  ServerCore& _core;
};

}  // namespace devserver::net
