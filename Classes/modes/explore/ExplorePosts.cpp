/*
 * Builds and sends the explore posts and reads the replies to those sent by dialogs. The two
 * functions share no state: the call's callback receives the result, which a dialog can hand to
 * readDialogReply.
 */
#include "modes/explore/ExplorePosts.h"

#include <vector>

#include "base/JsonFiles.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/GameManager.h"

namespace explore_posts {

// Everything is set on the call before it is handed to the service. An empty tag leaves the call
// untagged, and the returned pointer lets the caller keep hold of the pending call.
engine::HttpCall* send(const char* servlet, const std::string& body, const std::string& tag, engine::RefCounted* target,
                       engine::HttpCall::Callback callback, bool gzip) {
  const std::string address = HttpHost::Host()->make(servlet, true);
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(address);
  call->setMethod(engine::HttpMethod::Post);
  if (gzip) call->addHeader("Accept-Encoding: gzip");
  if (!tag.empty()) call->setTag(tag);
  call->setBody(servletform::encodeBody(body));
  call->setCallback(target, std::move(callback));
  // The address carries the session: only its redacted form is logged.
  engine::Log::logf(engine::LogLevel::Info, "explore", "%s&%s", engine::Log::redactUrl(address).c_str(), body.c_str());
  engine::HttpService::shared().send(call);
  return call;
}

// The spinner is hidden before any check, so refused and unreadable replies clear it too.
bool readDialogReply(const engine::HttpResult& response, Json::Value& reply) {
  GameManager* gm = GameManager::sharedGameManager();
  gm->hideActivityIndicator();
  if (!gm->checkResponse(response)) return false;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  if (readJsonData(&bytes, reply) && reply.isObject()) return true;
  gm->showMessageBox(localizedString("error18"));
  return false;
}

}  // namespace explore_posts
