/*
 * Builds the faults a test can inject and answers two questions about them. Each factory sets the
 * kind and just the members that kind uses, leaving the others at their defaults. The kind then
 * decides whether the request's handler still runs and how the fault is named in text.
 */
#include "devserver/Fault.h"

#include <utility>

namespace devserver {

namespace {

Fault make(Fault::Kind kind) {
  Fault f;
  f.kind = kind;
  return f;
}

}  // namespace

Fault Fault::delay(int ms) {
  Fault f = make(Kind::Delay);
  // A negative wait becomes 0.
  f.ms = ms < 0 ? 0 : ms;
  return f;
}

Fault Fault::drop() { return make(Kind::Drop); }
Fault Fault::close() { return make(Kind::Close); }
Fault Fault::nonJson() { return make(Kind::NonJson); }
Fault Fault::http500() { return status(500); }

Fault Fault::status(int httpStatus) {
  Fault f = make(Kind::Status);
  f.code = httpStatus;
  // The text follows the code: 500 gives "internal", 404 gives "status 404".
  f.desc = httpStatus == 500 ? "internal" : "status " + std::to_string(httpStatus);
  return f;
}

Fault Fault::emptyBody() { return make(Kind::EmptyBody); }
Fault Fault::neverAnswer() { return make(Kind::NeverAnswer); }

// Unlike a status fault, this one takes its text from the caller, and the code is kept unchecked.
Fault Fault::errorCode(int code, std::string desc) {
  Fault f = make(Kind::ErrorCode);
  f.code = code;
  f.desc = std::move(desc);
  return f;
}

Fault Fault::echoType() { return make(Kind::EchoType); }
Fault Fault::wrongId() { return make(Kind::WrongId); }
Fault Fault::binary() { return make(Kind::Binary); }
Fault Fault::gzipBinary() { return make(Kind::GzipBinary); }
Fault Fault::badBinary() { return make(Kind::BadBinary); }

Fault Fault::pushBefore(std::string type, Json::Value data) {
  Fault f = make(Kind::PushBefore);
  f.pushType = std::move(type);
  f.pushData = std::move(data);
  return f;
}

Fault Fault::trickle(int bytes, int ms) {
  Fault f = make(Kind::Trickle);
  // At least one byte per step, so sending can advance: trickle(0, -5) becomes 1 byte and 0 ms.
  f.bytes = bytes < 1 ? 1 : bytes;
  f.ms = ms < 0 ? 0 : ms;
  return f;
}

// True for the kinds that need the handler's own answer to alter, delay or precede. For the others
// the handler is skipped, so its effects on the world don't happen either. A new kind falls to the
// default and counts as skipping until it is listed here.
bool Fault::runsHandler() const {
  switch (kind) {
    case Kind::Delay:
    case Kind::EchoType:
    case Kind::WrongId:
    case Kind::Binary:
    case Kind::GzipBinary:
    case Kind::PushBefore:
    case Kind::Close:  // the HTTP form cuts the handler's body in half
    case Kind::Trickle:
      return true;
    default:
      return false;
  }
}

// Parameters appear where they tell two faults of a kind apart, as in "delay(250)" or
// "trickle(16/50)", bytes before milliseconds. Descriptions and push data are left out, so faults
// differing only in those share a name.
std::string Fault::name() const {
  switch (kind) {
    case Kind::Delay:
      return "delay(" + std::to_string(ms) + ")";
    case Kind::Drop:
      return "drop";
    case Kind::Close:
      return "close";
    case Kind::NonJson:
      return "nonJson";
    case Kind::Status:
      return "status(" + std::to_string(code) + ")";
    case Kind::EmptyBody:
      return "emptyBody";
    case Kind::NeverAnswer:
      return "neverAnswer";
    case Kind::ErrorCode:
      return "errorCode(" + std::to_string(code) + ")";
    case Kind::EchoType:
      return "echoType";
    case Kind::WrongId:
      return "wrongId";
    case Kind::Binary:
      return "binary";
    case Kind::GzipBinary:
      return "gzipBinary";
    case Kind::BadBinary:
      return "badBinary";
    case Kind::PushBefore:
      return "pushBefore(" + pushType + ")";
    case Kind::Trickle:
      return "trickle(" + std::to_string(bytes) + "/" + std::to_string(ms) + ")";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // when a new kind has no name.
  return "?";
}

}  // namespace devserver
