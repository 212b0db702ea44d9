/*
 * Sends a form post and turns its reply into either a JSON object or a message to the player. send
 * builds the call, ties it to the target and gives the raw result to the handler. A handler that
 * wants the usual checks passes that result to accepted, which hides the spinner and returns a
 * value only for code 0. Showing the spinner is left to the caller.
 */
#include "heroes/ScreenPost.h"

#include <json/json.h>

#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "net/ServletForm.h"
#include "runtime/GameManager.h"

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
  // The encoder receives the whole body, "data=" prefix included.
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
  Json::Value reply;
  // Parsed ahead of the response check because the failure branch also needs to know whether the
  // body was readable.
  const bool readable = screen_servlet::read(response, reply);
  if (!manager->checkResponse(response)) {
    // A delivered reply that cannot be read still tells the player (the check above passes over it).
    if (response.succeeded() && !readable) manager->showMessageBox(localizedString(kNetworkTextKey));
    return std::nullopt;
  }
  if (!readable) {
    manager->showMessageBox(localizedString(kNetworkTextKey));
    return std::nullopt;
  }
  // Code 0 is the only success; another code ends here with one message, so callers need not
  // report it again.
  if (screen_servlet::code(reply) != 0) {
    const std::string desc = screen_servlet::desc(reply);
    manager->showMessageBox(desc.empty() ? localizedString(kNetworkTextKey) : desc);
    return std::nullopt;
  }
  return reply;
}

std::string ScreenPost::compact(const Json::Value& request) { return screen_servlet::compact(request); }
