/*
 * Sends one POST to a zone servlet and reduces the answer to a code, a description and the parsed
 * reply for the caller's callback. Transfer and parse failures are reported through the same
 * callback.
 */
#include "runtime/ServletPost.h"

#include "data/L10NPrototype.h"
#include "engine/net/HttpService.h"
#include "runtime/JsonFiles.h"
#include "runtime/RuntimeLinks.h"

void ServletPost::send(const std::string& servlet, const std::string& tag, const std::string& body, Done done) {
  RuntimeLinks& links = RuntimeLinks::shared();
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(links.servletUrl ? links.servletUrl(servlet) : std::string());
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(tag);
  call->setBody(body);
  call->setCallback(nullptr, [done = std::move(done), tag](engine::HttpService*, const engine::HttpResult& result) {
    Json::Value reply;
    std::vector<char> bytes(result.body().begin(), result.body().end());
    if (!result.succeeded() || !readJsonData(&bytes, reply) || !reply.isObject()) {
      done(-1, localizedString("msg_2"), tag, Json::Value());
      return;
    }
    // Indexing a non-const Json::Value adds a null member for a missing key, so the reply passed
    // on may gain an empty "errorCode".
    const Json::Value& error = reply["errorCode"];
    // {"errorCode":{"code":7,"desc":"x"}} gives 7 and "x"; without an integer code the result is
    // -1, but the reply is still passed on.
    int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : -1;
    std::string desc = error.isObject() && error["desc"].isString() ? error["desc"].asString() : std::string();
    done(code, desc, tag, reply);
  });
  engine::HttpService::shared().send(call);
}
