#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace devserver::world {

// The members of server.json, checked.
struct ServerConfig {
  int gameId = 1001;
  std::vector<int> clientIds;
  int clusterId = 1;
  Json::Value gameData{Json::objectValue};  // members laid over the platform's game data
  std::int64_t sessionTimeoutMs = 30 * 60 * 1000;
  bool autoCreateChannelAccounts = false;

  // Throws std::runtime_error naming the member that is wrong.
  static ServerConfig fromJson(const Json::Value& json);
};

}  // namespace devserver::world
