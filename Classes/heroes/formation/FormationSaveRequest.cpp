/*
 * Posts the line-up and handles its reply. send() builds the body from the cards, starts the call
 * and shows the spinner; the callback passes the result to handleReply(), whose verdict decides
 * whether saved runs. The reply goes through transport, JSON, tag and error code checks in that
 * order, and the player is changed only after all of them pass.
 */
#include "heroes/formation/FormationSaveRequest.h"

#include <string>

#include <json/json.h>

#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpService.h"
#include "heroes/formation/FormationLineup.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/GameManager.h"

namespace {

constexpr const char* kLogTag = "formation";

// Expects the reply to be an object, which handleReply() checks first. A missing or malformed
// errorCode yields a null value, so callers can test the type without a separate check.
const Json::Value& errorMember(const Json::Value& reply, const char* key) {
  const Json::Value& error = reply["errorCode"];
  return error.isObject() ? error[key] : Json::Value::nullSingleton();
}

}  // namespace

void FormationSaveRequest::send(engine::Node* screen, const std::vector<Card>& cards, std::function<void()> saved) {
  const std::string body = FormationLineup::saveBody(cards);
  const std::string address = HttpHost::Host()->make(servlet::kChangeFormationServlet, true);
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(address);
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(servlet::kChangeFormationServlet);
  call->setBody(servletform::encodeBody(body));
  // The callback owns saved, because the reply arrives after send() has returned.
  call->setCallback(screen, [saved = std::move(saved)](engine::HttpService*, const engine::HttpResult& response) {
    if (handleReply(response) && saved) saved();
  });
  // The address carries the session: only its redacted form is logged.
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "%s&%s", engine::Log::redactUrl(address).c_str(), body.c_str());
  engine::HttpService::shared().send(call);
  GameManager::sharedGameManager()->showActivityIndicator(screen);
}

bool FormationSaveRequest::handleReply(const engine::HttpResult& response) {
  GameManager* manager = GameManager::sharedGameManager();
  // The spinner is removed before any check, so no early return leaves it on the screen.
  manager->hideActivityIndicator();
  if (!manager->checkResponse(response)) return false;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "%s", std::string(bytes.begin(), bytes.end()).c_str());
  Json::Value reply;
  if (!readJsonData(&bytes, reply) || !reply.isObject()) return false;
  if (!response.call() || response.call()->tag() != servlet::kChangeFormationServlet) return false;
  const Json::Value& code = errorMember(reply, "code");
  // A missing or non-integer code counts as a refusal, and the message box is then shown with
  // empty text if there is no description either.
  if (!code.isInt() || code.asInt() != 0) {
    const Json::Value& desc = errorMember(reply, "desc");
    manager->showMessageBox(desc.isString() ? desc.asString() : std::string());
    return false;
  }
  User::Self()->LoadFromJson(reply);
  return true;
}
