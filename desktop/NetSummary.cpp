/*
 * Condenses HTTP requests, replies and WebSocket messages into short texts for people to read.
 * JSON goes through parseObject, which gives null for anything but an object, and member hands
 * null on, so lookups can be chained and malformed input yields a shorter text instead of an
 * error. Bodies contribute only their type, id, codes and size, and described addresses pass
 * through redactUrl.
 */
#include "desktop/NetSummary.h"

#include <json/reader.h>
#include <json/value.h>

#include <exception>
#include <memory>

#include "desktop/FormText.h"
#include "engine/base/Log.h"
#include "engine/services/Codec.h"

namespace desktop {
namespace {

// An object, or a null value for anything else.
Json::Value parseObject(const char* begin, const char* end) {
  // An empty vector may have a null data pointer, so empty input never reaches the parser.
  if (begin == end) return Json::Value();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  try {
    if (!reader->parse(begin, end, &value, &errors) || !value.isObject()) return Json::Value();
  } catch (const std::exception&) {  // the parser throws past its nesting limit
    return Json::Value();
  }
  return value;
}

Json::Value parseObject(const std::string& text) { return parseObject(text.data(), text.data() + text.size()); }

Json::Value parseObject(const std::vector<std::uint8_t>& bytes) {
  const char* p = reinterpret_cast<const char*>(bytes.data());
  return parseObject(p, p + bytes.size());
}

// The member of an object, or null when the value is not an object.
const Json::Value& member(const Json::Value& object, const char* name) {
  // Static, because the function returns a reference. A member found refers into object, which
  // must outlive its use.
  static const Json::Value kNull;
  return object.isObject() && object.isMember(name) ? object[name] : kNull;
}

std::optional<int> intMember(const Json::Value& object, const char* name) {
  const Json::Value& v = member(object, name);
  // A number in quotes or beyond the range of int counts as absent.
  if (v.isInt()) return v.asInt();
  return std::nullopt;
}

// Reads a code one level down: {"error":{"code":7}} with the envelope "error" gives 7.
std::optional<int> codeOf(const Json::Value& object, const char* envelope) {
  return intMember(member(object, envelope), "code");
}

// Path and query of an address (query redacted); the address itself when it has no scheme.
std::string pathOf(const std::string& url) {
  std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return engine::Log::redactUrl(url);
  // Skips the three characters of "://", so the slash found is the one after the host.
  std::size_t slash = url.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : engine::Log::redactUrl(url.substr(slash));
}

std::string lastSegment(const std::string& url) {
  // The query goes first, since it may hold slashes: "/a/b?p=/c" gives "b", not "c".
  std::string path = url.substr(0, url.find('?'));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string bodyText(const engine::HttpRequestData& request) {
  return std::string(request.body.begin(), request.body.end());
}

bool isPlatform(const engine::HttpRequestData& request) { return lastSegment(request.url) == "json"; }

// The body's message: the platform's "type", or the "type" inside a servlet form's "data".
std::string bodyType(const engine::HttpRequestData& request) {
  Json::Value message = isPlatform(request) ? parseObject(request.body) : parseObject(formField(bodyText(request), "data"));
  const Json::Value& type = member(message, "type");
  if (type.isString()) return type.asString();
  if (type.isInt()) return std::to_string(type.asInt());
  return {};
}

}  // namespace

std::string describeHttpRequest(const engine::HttpRequestData& request) {
  std::string text = std::string(engine::httpMethodName(request.method)) + " " + pathOf(request.url);
  std::string type = bodyType(request);
  if (!type.empty()) text += isPlatform(request) ? " " + type : " type " + type;
  return text;
}

std::string httpRequestName(const engine::HttpRequestData& request) {
  // A platform request without a readable type falls through and is named by its last segment,
  // "json".
  if (isPlatform(request)) {
    std::string type = bodyType(request);
    if (!type.empty()) return type;
  }
  return lastSegment(request.url);
}

std::string describeHttpResult(const engine::HttpReply& reply) {
  // A negative code stands for a request that got no HTTP answer, so there is no status to print.
  if (reply.code < 0) return "failed: " + (reply.errorText.empty() ? std::string("no answer") : reply.errorText);
  std::string text = std::to_string(reply.code);
  Json::Value body = parseObject(reply.body);
  // "errorCode" is tried before "error", and the size is given only when neither holds a code. A
  // zero code is shown: status 200 with {"errorCode":{"code":0}} reads "200, code 0".
  if (auto code = codeOf(body, "errorCode")) return text + ", code " + std::to_string(*code);
  if (auto error = codeOf(body, "error")) return text + ", error " + std::to_string(*error);
  if (!reply.body.empty()) text += ", " + std::to_string(reply.body.size()) + " bytes";
  return text;
}

// Binary messages are inflated first, text ones parsed directly. When either step fails, the frame
// keeps only its size as received, and json stays unset.
WsFrame readWsFrame(const std::vector<std::uint8_t>& bytes, bool binary) {
  WsFrame frame;
  frame.bytes = bytes.size();
  Json::Value message;
  if (binary) {
    engine::codec::Bytes text;
    if (engine::codec::inflate(bytes, text)) message = parseObject(text);
  } else {
    message = parseObject(bytes);
  }
  if (!message.isObject()) return frame;
  frame.json = true;
  const Json::Value& type = member(message, "type");
  if (type.isString()) frame.type = type.asString();
  // A missing id becomes 0, which describeWsFrame leaves out.
  frame.id = intMember(message, "id").value_or(0);
  frame.error = codeOf(message, "error");
  frame.code = codeOf(member(message, "data"), "errorCode");
  return frame;
}

std::string describeWsFrame(const WsFrame& frame) {
  if (!frame.json) return "not JSON (" + std::to_string(frame.bytes) + " bytes)";
  std::string text = frame.type.empty() ? std::string("untyped message") : frame.type;
  if (frame.id > 0) text += " #" + std::to_string(frame.id);
  // An error of 0 is left out, but a code of 0 is shown. Type "login", id 7, error 0 and code 3
  // read "login #7, code 3".
  if (frame.error && *frame.error != 0) text += ", error " + std::to_string(*frame.error);
  if (frame.code) text += ", code " + std::to_string(*frame.code);
  return text;
}

}  // namespace desktop
