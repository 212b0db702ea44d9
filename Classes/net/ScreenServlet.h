#pragma once

#include <json/value.h>

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpCall.h"

namespace engine {
class HttpResult;
}

// The road of a servlet request a screen posts itself: the body "data=<compact JSON>", the zone address with
// the session, the screen retained as the call's target until the reply, and a trace of the servlet and body
// (never the address, which carries the session).
namespace screen_servlet {

// The request as compact JSON, as the server reads it.
std::string compact(const Json::Value& request);
// "data=" and the request as compact JSON.
std::string body(const Json::Value& request);
// Sends a POST with the tag and body (form-encoded); gzip adds "Accept-Encoding: gzip". The trace format takes
// the servlet name and the body.
void post(const std::string& servlet, const std::string& tag, const std::string& body, bool gzip,
          engine::RefCounted* target, engine::HttpCall::Callback callback, const char* trace = "%s&%s");
// The reply as a JSON object; false for a body that is not one.
bool read(const engine::HttpResult& response, Json::Value& reply);
// "errorCode"."code" (0 when missing or of another type) and "errorCode"."desc" ("").
int code(const Json::Value& reply);
std::string desc(const Json::Value& reply);

}  // namespace screen_servlet
