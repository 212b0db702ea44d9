#pragma once

#include <json/value.h>

#include <string>

namespace devserver {

// A fault injected into a reply. `delay` and the faults that reshape the handler's reply (close, trickle,
// echoType, wrongId, binary, gzipBinary, pushBefore) run the handler; the others answer in its place.
// HTTP ignores the socket-only kinds (echoType, wrongId, binary, gzipBinary, badBinary, pushBefore).
struct Fault {
  enum class Kind {
    Delay,        // reply after `ms`
    Drop,         // HTTP: close after reading the request; socket: discard it, keep the socket
    Close,        // HTTP: headers for the full length, half the body, close; socket: close frame 1011
    NonJson,      // HTTP: 200 text/html "<html>busy</html>"; socket: that text frame
    Status,       // HTTP: status `code` with an errorCode body; socket: outer error `code`
    EmptyBody,    // HTTP: 200 with Content-Length 0; socket: an empty text frame
    NeverAnswer,  // HTTP: hold until the peer gives up or stop(); socket: no reply
    ErrorCode,    // JSON error `code`/`desc` in the channel's error form; socket: outer error
    EchoType,     // socket: the reply typed as the request
    WrongId,      // socket: the reply with an id no request has
    Binary,       // socket: the reply as a zlib binary frame
    GzipBinary,   // socket: the reply as a gzip binary frame
    BadBinary,    // socket: a binary frame that does not inflate
    PushBefore,   // socket: push `pushType`/`pushData`, then the reply
    Trickle,      // the reply `bytes` at a time every `ms`: HTTP body pieces after the headers; socket fragments
  };

  Kind kind = Kind::Delay;
  int ms = 0;
  int bytes = 0;
  int code = 0;
  std::string desc;
  std::string pushType;
  Json::Value pushData;

  static Fault delay(int ms);
  static Fault drop();
  static Fault close();
  static Fault nonJson();
  static Fault http500();
  static Fault status(int httpStatus);
  static Fault emptyBody();
  static Fault neverAnswer();
  static Fault errorCode(int code, std::string desc);
  static Fault echoType();
  static Fault wrongId();
  static Fault binary();
  static Fault gzipBinary();
  static Fault badBinary();
  static Fault pushBefore(std::string type, Json::Value data);
  static Fault trickle(int bytes = 16, int ms = 20);

  // Whether the handler still runs under this fault.
  bool runsHandler() const;
  // A short name for the request log ("delay(200)", "http500", ...).
  std::string name() const;
};

}  // namespace devserver
