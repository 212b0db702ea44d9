/*
 * Turns the parsed server.json into a ServerConfig and throws at the first member of a wrong type,
 * so no partly read configuration is returned. Missing members keep the defaults of the struct.
 */
#include "devserver/src/world/ServerConfig.h"

#include <stdexcept>

namespace devserver::world {

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;

// Marked noreturn because callers go on to use the value they have just checked.
[[noreturn]] void bad(const std::string& what) { throw std::runtime_error("server.json: " + what); }

int intMember(const Json::Value& json, const char* key, int fallback) {
  const Json::Value& v = json[key];
  if (v.isNull()) return fallback;
  if (!v.isInt()) bad(std::string("\"") + key + "\" is not an integer");
  return v.asInt();
}

}  // namespace

ServerConfig ServerConfig::fromJson(const Json::Value& json) {
  if (!json.isObject()) bad("not an object");
  ServerConfig c;
  c.gameId = intMember(json, "gameId", c.gameId);
  c.clusterId = intMember(json, "clusterId", c.clusterId);
  // The default goes through minutes and back: 1800000 ms gives a fallback of 30. The product is
  // computed in 64 bits, as kMinuteMs is, so a large minute count does not overflow an int.
  int minutes = intMember(json, "sessionTimeoutMinutes", int(c.sessionTimeoutMs / kMinuteMs));
  if (minutes <= 0) bad("\"sessionTimeoutMinutes\" is not positive");
  c.sessionTimeoutMs = minutes * kMinuteMs;
  const Json::Value& ids = json["clientIds"];
  if (!ids.isNull() && !ids.isArray()) bad("\"clientIds\" is not an array");
  for (const auto& id : ids) {
    if (!id.isInt()) bad("\"clientIds\" holds a non-integer");
    c.clientIds.push_back(id.asInt());
  }
  const Json::Value& gameData = json["gameData"];
  if (!gameData.isNull() && !gameData.isObject()) bad("\"gameData\" is not an object");
  if (gameData.isObject()) c.gameData = gameData;
  const Json::Value& autoCreate = json["autoCreateChannelAccounts"];
  if (!autoCreate.isNull() && !autoCreate.isBool()) bad("\"autoCreateChannelAccounts\" is not a flag");
  c.autoCreateChannelAccounts = autoCreate.isBool() && autoCreate.asBool();
  return c;
}

}  // namespace devserver::world
