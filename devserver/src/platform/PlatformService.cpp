/*
 * Turns the body of a platform request into a reply. handle checks the size and JSON shape,
 * dispatch picks the handler, and envelope wraps the result or the error in the same outer object.
 * A handler given to setHandler takes precedence over the default for its type. One mutex guards
 * both the state and the overrides; default handlers run while it is held.
 */
#include "devserver/src/platform/PlatformService.h"

#include "devserver/Limits.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/platform/PlatformCatalogHandlers.h"
#include "devserver/src/platform/PlatformCodes.h"
#include "devserver/src/platform/PlatformUserHandlers.h"

#include <chrono>

namespace devserver::platform {
namespace {

constexpr const char* kRequestPrefix = "CSQ_";
constexpr const char* kReplyPrefix = "CSA_";

// Without a PEM each service makes its own key. A larger size than 1024 would not fit the
// 172-character limit PlatformProtection sets for the pieces of a client key.
crypto::RsaKey keyFrom(const PlatformOptions& options) {
  return options.keyPem ? crypto::RsaKey::fromPrivatePem(*options.keyPem) : crypto::RsaKey::generate(1024);
}

// A supplied clock has to count milliseconds since the Unix epoch like the default one, because
// request dates are compared with it.
std::function<std::int64_t()> clockFrom(const PlatformOptions& options) {
  if (options.nowMs) return options.nowMs;
  return [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
}

// {"id":0,"error":{"code","message"},"type":"CSA_…","data":{…}}; data only with code 0.
Reply envelope(const std::string& requestType, const PlatformReply& reply) {
  Json::Value root(Json::objectValue);
  root["id"] = 0;
  root["error"]["code"] = reply.code;
  root["error"]["message"] = reply.message;
  // rfind from position 0 tests for a leading prefix. The 4 is the prefix's length:
  // "CSQ_PlatGameData" becomes "CSA_PlatGameData". An empty or differently named type gets no
  // "type" member.
  if (requestType.rfind(kRequestPrefix, 0) == 0) root["type"] = kReplyPrefix + requestType.substr(4);
  // A success without data still carries an empty object.
  if (reply.code == kOk) root["data"] = reply.data.isObject() ? reply.data : Json::Value(Json::objectValue);
  return Reply::json(root);
}

}  // namespace

PlatformService::PlatformService(PlatformOptions options)
    : _state(keyFrom(options), clockFrom(options), options.gameId) {}

// Built on first use and not changed afterwards, so dispatch can search it without the lock.
const std::map<std::string, PlatformService::DefaultHandler>& PlatformService::defaults() {
  static const std::map<std::string, DefaultHandler> kHandlers = {
      {"CSQ_PlatGameData", &PlatformCatalogHandlers::gameData},
      {"CSQ_PlatGameRoute", &PlatformCatalogHandlers::gameRoute},
      {"CSQ_PlatGameList", &PlatformCatalogHandlers::gameList},
      {"CSQ_PlatGameServer", &PlatformCatalogHandlers::gameServers},
      {"CSQ_PlatGameProduct", &PlatformCatalogHandlers::gameProducts},
      {"CSQ_PlatUserLogin", &PlatformUserHandlers::login},
      {"CSQ_PlatUserRegister", &PlatformUserHandlers::registration},
      {"CSQ_PlatUserForgetPwd", &PlatformUserHandlers::forgetPassword},
      {"CSQ_PlatUserPasswd", &PlatformUserHandlers::changePassword},
      {"CSQ_PlatUserBind", &PlatformUserHandlers::bind},
      {"CSQ_PlatOrderCreate", &PlatformCatalogHandlers::createOrder},
      {"CSQ_PlatOrderPay", &PlatformCatalogHandlers::signedOrder},
      {"CSQ_PlatOrderCancel", &PlatformCatalogHandlers::signedOrder},
  };
  return kHandlers;
}

void PlatformService::setHandler(std::string type, PlatformHandler handler) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Replaces an earlier handler for the type. An empty one brings the default back, because
  // dispatch tests it before the call.
  _overrides[std::move(type)] = std::move(handler);
}

Reply PlatformService::handle(const RawCall& call) {
  Limits limits;
  // Comes before parsing, so the type is not known yet and the reply goes out without one.
  if (call.body().size() > limits.platformBody) return envelope("", PlatformReply::error(kMalformed, "too large"));
  std::optional<Json::Value> root = net::JsonText(limits.jsonDepth, limits.jsonArrayElements).parse(call.body());
  if (!root || !root->isObject() || !(*root)["type"].isString())
    return envelope("", PlatformReply::error(kMalformed, "malformed request"));
  // Absent data becomes null, in which the handlers find each member missing. Arrays and plain
  // values are refused below because jsoncpp does not allow looking up names in them.
  PlatformCall request{(*root)["type"].asString(), (*root)["data"]};
  if (!request.data.isNull() && !request.data.isObject())
    return envelope(request.type, PlatformReply::error(kMalformed, "malformed request"));
  return envelope(request.type, dispatch(request));
}

PlatformReply PlatformService::dispatch(const PlatformCall& call) {
  // Copied under the lock, so setHandler may replace the stored handler while this one runs.
  PlatformHandler custom;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _overrides.find(call.type);
    if (it != _overrides.end()) custom = it->second;
  }
  // A test's handler runs without the lock, so it may call back into the platform.
  if (custom) return custom(call);
  auto it = defaults().find(call.type);
  if (it == defaults().end()) return PlatformReply::error(kMalformed, "unknown type");
  // std::mutex is not recursive: a default handler must not call setHandler or withState, or it
  // would block on itself.
  std::lock_guard<std::mutex> lock(_mutex);
  return it->second(_state, call);
}

}  // namespace devserver::platform
