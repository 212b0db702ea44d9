#pragma once

#include <json/value.h>

#include <functional>
#include <optional>
#include <string>

namespace engine {
class HttpCall;
class HttpResult;
class RefCounted;
}  // namespace engine

// The servlet posts the hero growth screens and the bag send for themselves: "data=" and the request JSON,
// form-encoded, to the zone servlet with the session, the screen retained by the call until its reply.
class ScreenPost {
 public:
  using Handler = std::function<void(const engine::HttpResult&)>;

  // Sends the post; the address and body are logged as "%s&%s" with the session redacted when `trace` is set.
  static engine::HttpCall* send(engine::RefCounted* target, const std::string& servlet, const std::string& json,
                                const std::string& tag, Handler handler, bool trace = false);
  // What a reply leaves to the screen, once the spinner is hidden: the reply object when it has code 0. A
  // transport failure or a body that is not a JSON object shows the network text, a refusal the server's "desc"
  // (the network text when it has none).
  static std::optional<Json::Value> accepted(const engine::HttpResult& response);
  // The compact form of a request object, as the server reads it.
  static std::string compact(const Json::Value& request);
};
