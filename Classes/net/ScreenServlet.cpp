/*
 * Turns a JSON request into a form post to the chosen zone and takes the reply apart. body() makes
 * the text that post() encodes and sends; read() must succeed before code() and desc(), which
 * index the reply as an object.
 */
#include "net/ScreenServlet.h"

#include <json/json.h>

#include <vector>

#include "base/JsonFiles.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"

namespace screen_servlet {

namespace {

const char kLogTag[] = "game";

}  // namespace

std::string compact(const Json::Value& request) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, request);
}

std::string body(const Json::Value& request) { return "data=" + compact(request); }

void post(const std::string& servlet, const std::string& tag, const std::string& body, bool gzip,
          engine::RefCounted* target, engine::HttpCall::Callback callback, const char* trace) {
  engine::HttpCall* call = engine::HttpCall::create();
  // The zone's base address and session are read here, so both must be set before posting.
  call->setUrl(HttpHost::Host()->make(servlet, true));
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(tag);
  call->setBody(servletform::encodeBody(body));
  if (gzip) call->addHeader("Accept-Encoding: gzip");
  call->setCallback(target, std::move(callback));
  // trace is used as the format string and must take two C strings, the servlet and then the body
  // before form encoding.
  engine::Log::logf(engine::LogLevel::Info, kLogTag, trace, servlet.c_str(), body.c_str());
  engine::HttpService::shared().send(call);
}

bool read(const engine::HttpResult& response, Json::Value& reply) {
  std::vector<char> bytes(response.body().begin(), response.body().end());
  return readJsonData(&bytes, reply) && reply.isObject();
}

// A reply without an "errorCode" object, or whose code is not an integer, counts as 0, the success
// code.
int code(const Json::Value& reply) {
  const Json::Value& error = reply["errorCode"];
  return error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
}

std::string desc(const Json::Value& reply) {
  const Json::Value& error = reply["errorCode"];
  return error.isObject() && error["desc"].isString() ? error["desc"].asString() : std::string();
}

}  // namespace screen_servlet
