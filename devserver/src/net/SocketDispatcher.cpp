/*
 * Turns one received socket message into the frames, delay and close code its session should carry
 * out. dispatch() inflates a binary frame, reads the envelope, checks the loop guard, picks a
 * fault and runs the gate or the handler; shape() then applies the fault to the reply. Messages
 * that cannot be read as an envelope go through malformed() instead. Each of these paths records a
 * log entry, so a new early return needs its own.
 */
#include "devserver/src/net/SocketDispatcher.h"

#include "devserver/Server.h"
#include "devserver/src/net/Compression.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/SocketSession.h"

#include <utility>

namespace devserver::net {

namespace {

constexpr const char* kBusyText = "<html>busy</html>";
// Neither a zlib nor a gzip stream.
constexpr const char* kNotDeflated = "\x01\x02\x03 not deflated";
// A reply id no request can be waiting for.
constexpr std::int64_t kWrongIdOffset = 1000000;
constexpr int kMalformed = 1;
// WebSocket close codes; malformed() takes 0 in their place to answer and stay connected.
constexpr int kCloseTooBig = 1009;
constexpr int kCloseBadData = 1007;
constexpr int kClosePolicy = 1008;
constexpr int kCloseServerError = 1011;

}  // namespace

SocketOutcome SocketDispatcher::dispatch(SocketSession& socket, const std::string& payload, bool binary) {
  std::string text = payload;
  if (binary) {
    bool overCap = false;
    auto inflated = inflateCapped(payload, _core.limits().inflatedFrame, &overCap);
    if (!inflated) {
      std::string what =
          overCap ? "inflates past " + std::to_string(_core.limits().inflatedFrame) + " bytes" : "does not inflate";
      // The log gets a description with the size, since the bytes themselves are no readable text.
      return malformed(socket, "binary frame of " + std::to_string(payload.size()) + " bytes that " + what,
                       overCap ? kCloseTooBig : kCloseBadData, "binary frame that " + what);
    }
    text = std::move(*inflated);
  }
  std::string problem;
  std::optional<std::int64_t> id;
  auto envelope = readEnvelope(text, problem, id);
  // Close code 0: the peer gets an error reply, with its id if one was read.
  if (!envelope) return malformed(socket, text, 0, problem, id);

  LogEntry entry = entryFor(socket, text);
  entry.key = envelope->type;
  // Read through a const reference: the data's own operator[] would add the member for the handler to see.
  const Json::Value& data = envelope->data;
  // Faults are looked up by this inner type as well as by the envelope's type.
  if (data.isObject() && data["type"].isInt()) entry.bodyType = data["type"].asInt();
  entry.json = envelope->data;
  entry.messageId = envelope->id;
  entry.codec = envelope->codec;

  std::string who = LoopGuard::caller(entry.account, socket.peerPort());
  // The message id is not part of what is compared, so a client that re-asks with a fresh id each
  // time still counts as repeating itself.
  if (_core.loopGuard().record(who, envelope->type, JsonText::write(envelope->data),
                               std::chrono::steady_clock::now())) {
    entry.loop = true;
    entry.status = kClosePolicy;
    _core.refusals().add("request loop", envelope->type + " from " + who + " closed with 1008");
    // The refusal line above already reports it, hence `true`, which keeps a strict-mode failure
    // from writing another.
    _core.record(std::move(entry), true);
    SocketOutcome out;
    out.closeCode = kClosePolicy;
    return out;
  }
  // Taken before the type is checked, so a fault also applies to the replies for unknown types and
  // from the gate.
  std::optional<Fault> fault = _core.faults().take(Channel::Socket, entry.key, entry.bodyType);
  SocketReply reply;
  if (_core.socketHandlers().count(envelope->type) == 0) {
    entry.unhandled = true;
    reply = SocketReply::failure(1, "unknown type");
  } else if (auto refused = _core.gateSocket(envelope->type, socket.id())) {
    // A gate's answer replaces the handler's, which then does not run.
    reply = *refused;
  } else if (!fault || fault->runsHandler()) {
    // When the fault does not run the handler, the reply stays a default one for shape() to work
    // on. A fault from the table wins over one the handler attaches.
    reply = runHandler(*envelope, socket);
    if (!fault) fault = reply.fault;
  }
  return shape(reply, fault, *envelope, entry);
}

void SocketDispatcher::oversized(SocketSession& socket) {
  std::string what = "message over " + std::to_string(_core.limits().socketMessage) + " bytes";
  // The outcome is dropped: this call is for the log, and closing is left to the caller.
  malformed(socket, what, kCloseTooBig, what);
}

void SocketDispatcher::notUtf8(SocketSession& socket) {
  malformed(socket, "text frame that is not UTF-8", kCloseBadData, "text frame that is not UTF-8");
}

std::optional<SocketDispatcher::Envelope> SocketDispatcher::readEnvelope(const std::string& text, std::string& problem,
                                                                         std::optional<std::int64_t>& id) const {
  std::string why;
  auto json = _core.jsonText().parse(text, &why);
  if (!json) {
    // The parser's reason is worded to complete the sentence.
    problem = why.empty() ? "message is not JSON" : "message " + why;
    return std::nullopt;
  }
  // Must come before the member lookups below, which need an object.
  if (!json->isObject()) {
    problem = "message is not a JSON object";
    return std::nullopt;
  }
  // Set before the type is checked, so that a message without a type can still be answered by id.
  // An id that is no 64-bit integer counts as none.
  if ((*json)["id"].isInt64()) id = (*json)["id"].asInt64();
  const Json::Value& type = (*json)["type"];
  if (!type.isString() || type.asString().empty()) {
    problem = "message has no type";
    return std::nullopt;
  }
  Envelope e;
  e.type = type.asString();
  e.id = id;
  if ((*json)["codec"].isInt()) e.codec = (*json)["codec"].asInt();
  // Missing data becomes a null value, not an error.
  e.data = (*json)["data"];
  return e;
}

// Logs a message that is no envelope, then closes or answers. For {"id":7} the close code is 0 and
// the answer carries id 7, empty data and error 1 with "message has no type"; with a close code no
// frame is sent.
SocketOutcome SocketDispatcher::malformed(SocketSession& socket, const std::string& text, int closeCode,
                                          const std::string& problem, std::optional<std::int64_t> id) {
  LogEntry entry = entryFor(socket, text);
  entry.status = closeCode ? closeCode : kMalformed;
  entry.messageId = id;
  entry.unhandled = true;  // not an envelope: no handler can take it
  std::string answer = closeCode ? "closed with " + std::to_string(closeCode) : "answered error 1";
  _core.refusals().add("socket message refused",
                       "socket " + std::to_string(socket.id()) + ": " + problem + ", " + answer);
  _core.record(std::move(entry), true);
  SocketOutcome out;
  if (closeCode) {
    out.closeCode = closeCode;
    return out;
  }
  // No type to answer to: the error alone, with the id when there is one so a waiting request gets it.
  Json::Value message(Json::objectValue);
  if (id) message["id"] = Json::Int64(*id);
  message["data"] = Json::Value(Json::objectValue);
  message["error"]["code"] = kMalformed;
  message["error"]["desc"] = problem;
  out.frames.push_back(SocketFrames::encode(message, _core.options().frames));
  return out;
}

LogEntry SocketDispatcher::entryFor(const SocketSession& socket, const std::string& text) const {
  LogEntry entry;
  entry.timeMs = _core.nowMs();
  entry.channel = Channel::Socket;
  entry.method = "WS";
  entry.target = entry.path = Server::kSocketPath;
  // The account as the message arrives; a handler that binds another does not change this entry.
  entry.account = socket.account();
  entry.body = text;
  return entry;
}

SocketReply SocketDispatcher::runHandler(const Envelope& envelope, SocketSession& socket) {
  ServerCore& core = _core;
  // Weak, so a call that a handler keeps does not keep the socket alive. The socket must be owned
  // by a shared_ptr for this to work.
  std::weak_ptr<SocketSession> weak = socket.weak_from_this();
  SocketCall call(envelope.type, envelope.id, envelope.codec, envelope.data, socket.id(), socket.account(),
                  [&core, weak](AccountId account) { core.bindAccount(account, weak); });
  SocketHandler handler = _core.socketHandlers()[envelope.type];  // a copy: it may register its successor
  // A throwing handler is recorded as a failure and answered with error 1, "internal".
  return _core.guarded(
      "socket " + envelope.type, [&] { return handler(call); }, SocketReply::failure(1, "internal"));
}

SocketOutcome SocketDispatcher::shape(const SocketReply& reply, const std::optional<Fault>& fault,
                                      const Envelope& envelope, LogEntry& entry) {
  using Kind = Fault::Kind;
  SocketOutcome out;
  // Without an id nobody is waiting, so no reply goes out unless it asks to; `silent` overrides
  // both.
  bool wanted = (envelope.id || reply.evenWithoutId) && !reply.silent;
  Json::Value message = replyMessage(reply, envelope);
  FrameMode mode = _core.options().frames;
  SocketFrame frame = SocketFrames::encode(message, mode);
  entry.status = reply.error;
  if (fault) {
    entry.fault = fault->name();
    switch (fault->kind) {
      case Kind::Delay:
        out.delay = std::chrono::milliseconds(fault->ms);
        break;
      case Kind::Drop:
      // The connection stays open, unlike with Close.
      case Kind::NeverAnswer:
        wanted = false;
        break;
      case Kind::Close:
        wanted = false;
        out.closeCode = kCloseServerError;
        break;
      case Kind::NonJson:
        frame = SocketFrames::text(kBusyText);
        break;
      case Kind::Status:
      // A socket message has no HTTP status, so both kinds become an error reply with the fault's
      // code.
      case Kind::ErrorCode:
        frame = SocketFrames::encode(replyMessage(SocketReply::failure(fault->code, fault->desc), envelope), mode);
        entry.status = fault->code;
        break;
      case Kind::EmptyBody:
        frame = SocketFrames::text("");
        break;
      case Kind::EchoType:
        message["type"] = envelope.type;
        frame = SocketFrames::encode(message, mode);
        break;
      case Kind::WrongId:
        // Id 7 becomes 1000007, and a missing id counts as 0.
        message["id"] = Json::Int64(envelope.id.value_or(0) + kWrongIdOffset);
        frame = SocketFrames::encode(message, mode);
        break;
      case Kind::Binary:
        frame = SocketFrames::zlib(message);
        break;
      case Kind::GzipBinary:
        frame = SocketFrames::gzip(message);
        break;
      case Kind::BadBinary:
        frame = SocketFrames::text(kNotDeflated);
        frame.binary = true;
        break;
      case Kind::Trickle:
        // A reply that will not be sent must not take a hold.
        if (!wanted) break;
        if (_core.tryHold()) {
          frame.pieceBytes = static_cast<std::size_t>(fault->bytes);
          frame.pieceEvery = std::chrono::milliseconds(fault->ms);
        } else {
          wanted = false;
          entry.fault += " (over the held-reply bound: dropped)";
        }
        break;
      case Kind::PushBefore: {
        SocketFrame push = SocketFrames::encode(SocketFrames::push(fault->pushType, fault->pushData), mode);
        push.push = true;
        // Queued ahead of the reply, and sent even when no reply is wanted.
        out.frames.push_back(std::move(push));
        break;
      }
    }
  }
  if (wanted) out.frames.push_back(std::move(frame));
  // A close code set by the fault wins over the reply's own.
  if (reply.closeAfter && !out.closeCode) out.closeCode = reply.closeAfter;
  if (out.delay.count() > 0) {
    // A delayed outcome takes a hold even without frames. Over the bound the frames are dropped,
    // but a close code stays and loses its delay.
    if (_core.tryHold()) {
      out.held = true;
    } else {
      out.delay = std::chrono::milliseconds(0);
      out.frames.clear();
      entry.fault += " (over the held-reply bound: dropped)";
    }
  }
  // Recorded last, once the status and fault text are final; the entry is moved from here.
  _core.record(std::move(entry));
  return out;
}

Json::Value SocketDispatcher::replyMessage(const SocketReply& reply, const Envelope& envelope) const {
  Json::Value message(Json::objectValue);
  // A type set by the handler wins over the one derived from the request.
  message["type"] = reply.type.value_or(SocketFrames::replyType(envelope.type));
  if (envelope.id) message["id"] = Json::Int64(*envelope.id);
  message["data"] = reply.data;
  // A reply with error 0 carries no error member at all.
  if (reply.error != 0) {
    message["error"]["code"] = reply.error;
    message["error"]["desc"] = reply.desc;
  }
  return message;
}

}  // namespace devserver::net
