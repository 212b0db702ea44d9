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
  // Logs what the stream refused with its own close frame: a message over the size cap (1009), a text frame
  // that is not UTF-8 (1007).
  void oversized(SocketSession& socket);
  void notUtf8(SocketSession& socket);

 private:
  struct Envelope {
    std::string type;
    std::optional<std::int64_t> id;
    std::optional<int> codec;
    Json::Value data;
  };

  // The envelope, or what is wrong with the message (`problem`) and the id it carries, if any.
  std::optional<Envelope> readEnvelope(const std::string& text, std::string& problem,
                                       std::optional<std::int64_t>& id) const;
  LogEntry entryFor(const SocketSession& socket, const std::string& text) const;
  // A message no handler can take: logged with one bounded line, then closed with `closeCode`, or with none
  // answered with the error envelope (code 1, `problem`).
  SocketOutcome malformed(SocketSession& socket, const std::string& text, int closeCode, const std::string& problem,
                          std::optional<std::int64_t> id = std::nullopt);
  SocketReply runHandler(const Envelope& envelope, SocketSession& socket);
  SocketOutcome shape(const SocketReply& reply, const std::optional<Fault>& fault, const Envelope& envelope,
                      LogEntry& entry);
  Json::Value replyMessage(const SocketReply& reply, const Envelope& envelope) const;

  ServerCore& _core;
};

}  // namespace devserver::net
