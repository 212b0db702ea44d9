#include "net/GameHttpObject.h"

#include <json/json.h>

#include <vector>

#include "base/JsonFiles.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"

namespace {

const char kTag[] = "game";
// The server's code for a session that is no longer valid.
const int kSessionLost = 5;
const int kTransportFailure = -1;
const int kNotJson = -2;

// A member of the wrong type counts as absent.
int envelopeCode(const Json::Value& reply) {
  const Json::Value& envelope = reply["errorCode"];
  if (!envelope.isObject()) return 0;
  const Json::Value& code = envelope["code"];
  return code.isInt() ? code.asInt() : 0;
}

std::string envelopeDesc(const Json::Value& reply) {
  const Json::Value& envelope = reply["errorCode"];
  if (!envelope.isObject()) return {};
  const Json::Value& desc = envelope["desc"];
  return desc.isString() ? desc.asString() : std::string();
}

// The last reply read on this thread, when it was small, for the next to be read over: a servlet answers in one
// shape, and the members it already has need not be built and freed again. Taken while a reply is handled, so a
// reply handled inside another's callback starts from nothing.
class SpareReply {
 public:
  static constexpr std::size_t kMaxBytes = 16 * 1024;

  explicit SpareReply(std::size_t textBytes) : _keep(textBytes <= kMaxBytes) { _value.swap(spare()); }
  ~SpareReply() {
    if (_keep) _value.swap(spare());
  }
  Json::Value& value() { return _value; }

 private:
  static Json::Value& spare() {
    thread_local Json::Value value;
    return value;
  }
  Json::Value _value;
  const bool _keep;
};

}  // namespace

GameHttpObject* GameHttpObject::create(std::weak_ptr<GameHttpObjectDelegate> delegate) {
  auto* object = new GameHttpObject(std::move(delegate));
  object->autorelease();
  return object;
}

void GameHttpObject::send(std::string servlet, std::string tag, std::string body) {
  engine::Retained<engine::HttpCall> call(engine::HttpCall::create());
  const std::string address = HttpHost::Host()->make(servlet, true);
  call->setMethod(engine::HttpMethod::Post);
  call->setUrl(address);
  call->setTag(std::move(tag));
  call->setBody(servletform::encodeBody(body));
  call->addHeader("Accept-Encoding: gzip");
  call->setCallback(this,
                    [this](engine::HttpService* client, const engine::HttpResult& result) { recv(client, result); });
  engine::HttpService::shared().send(call.get());
  // Redacted before the body is encoded, while its secret members can still be read.
  if (engine::Log::isEnabled(engine::LogLevel::Debug))
    engine::Log::logf(engine::LogLevel::Debug, kTag, "%s&%s", engine::Log::redactUrl(address).c_str(),
                      engine::Log::redactFields(body).c_str());
}

void GameHttpObject::recv(engine::HttpService*, const engine::HttpResult& response) {
  std::shared_ptr<GameHttpObjectDelegate> delegate = _delegate.lock();
  if (!delegate) return;
  const std::string tag = response.call() ? response.call()->tag() : std::string();
  if (!response.succeeded()) {
    delegate->onRecv(kTransportFailure, localizedString("msg_2"), tag, Json::Value());
    return;
  }
  const auto& body = response.body();
  SpareReply spare(body.size());
  Json::Value& reply = spare.value();
  if (!readJsonDataOver(reinterpret_cast<const char*>(body.data()), body.size(), reply) || !reply.isObject()) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "servlet reply %s is not a JSON object", tag.c_str());
    delegate->onRecv(kNotJson, localizedString("msg_2"), tag, Json::Value());
    return;
  }
  // Formatting a reply costs more than reading it: only for a log that shows it.
  if (engine::Log::isEnabled(engine::LogLevel::Debug))
    engine::Log::logf(engine::LogLevel::Debug, kTag, "%s", engine::Log::redactFields(reply.toStyledString()).c_str());
  const int code = envelopeCode(reply);
  const std::string desc = envelopeDesc(reply);
  if (code == kSessionLost) {
    onSessionLost(desc);
    return;
  }
  delegate->onRecv(code, desc, tag, reply);
}

namespace {
GameHttpObject::SessionLostHandler sessionLostHandler = nullptr;
}  // namespace

void GameHttpObject::setSessionLostHandler(SessionLostHandler handler) { sessionLostHandler = handler; }

void GameHttpObject::onSessionLost(const std::string& desc) {
  if (sessionLostHandler)
    sessionLostHandler(desc);
  else
    engine::Log::logf(engine::LogLevel::Warn, kTag, "session lost with no handler installed");
}
