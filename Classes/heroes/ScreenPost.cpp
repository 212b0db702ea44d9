#include "heroes/ScreenPost.h"

#include <json/json.h>

#include <vector>

#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/GameManager.h"
#include "runtime/JsonFiles.h"

namespace {

// The network text, for a reply that cannot be read.
constexpr const char* kNetworkTextKey = "msg_2";

}  // namespace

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
  std::vector<char> bytes(response.body().begin(), response.body().end());
  Json::Value reply;
  const bool readable = readJsonData(&bytes, reply) && reply.isObject();
  if (!manager->checkResponse(response)) {
    // A delivered reply that cannot be read still tells the player (the check above passes over it).
    if (response.succeeded() && !readable) manager->showMessageBox(localizedString(kNetworkTextKey));
    return std::nullopt;
  }
  if (!readable) {
    manager->showMessageBox(localizedString(kNetworkTextKey));
    return std::nullopt;
  }
  const Json::Value& error = reply["errorCode"];
  const int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
  if (code != 0) {
    const Json::Value& desc = error["desc"];
    manager->showMessageBox(desc.isString() && !desc.asString().empty() ? desc.asString()
                                                                        : localizedString(kNetworkTextKey));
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
