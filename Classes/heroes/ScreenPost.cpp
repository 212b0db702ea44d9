#include "heroes/ScreenPost.h"

#include <json/json.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/GameManager.h"
#include "runtime/JsonFiles.h"

engine::HttpCall* ScreenPost::send(engine::RefCounted* target, const std::string& servlet, const std::string& json,
                                   const std::string& tag, Handler handler, bool trace) {
  const std::string body = "data=" + json;
  const std::string address = HttpHost::Host()->make(servlet, true);
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(address);
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(tag);
  call->setBody(servletform::encodeBody(body));
  call->setCallback(target, [handler = std::move(handler)](engine::HttpService*, const engine::HttpResult& response) {
    handler(response);
  });
  // The address carries the session: only its redacted form is logged.
  if (trace)
    engine::Log::logf(engine::LogLevel::Info, "game", "%s&%s", engine::Log::redactUrl(address).c_str(), body.c_str());
  engine::HttpService::shared().send(call);
  return call;
}

std::optional<Json::Value> ScreenPost::accepted(const engine::HttpResult& response) {
  GameManager* manager = GameManager::sharedGameManager();
  manager->hideActivityIndicator();
  if (!manager->checkResponse(response)) return std::nullopt;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  Json::Value reply;
  if (!readJsonData(&bytes, reply) || !reply.isObject()) return std::nullopt;
  const Json::Value& error = reply["errorCode"];
  const int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
  if (code != 0) {
    const Json::Value& desc = error["desc"];
    manager->showMessageBox(desc.isString() ? desc.asString() : std::string());
    return std::nullopt;
  }
  return reply;
}

std::string ScreenPost::compact(const Json::Value& request) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, request);
}
