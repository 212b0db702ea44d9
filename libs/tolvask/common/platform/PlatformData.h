#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/tolvask/common/platform/PlatformGameMessages.h"

namespace tolvask {

// The platform configuration, the last list replies and the platform session. Main thread only.
class PlatformData {
 public:
  PlatformData(std::string channel, std::string url, int gameId, int clientId, std::string version);

  // Opens the session; localDate := the device clock now.
  void login(std::int64_t date, std::string secret, std::string uin, std::string token, std::string account,
             std::string email, std::string phone);
  // The server clock now, in ms: device clock + serverDate - localDate.
  std::int64_t getDate() const;
  // From the server list: the server named first in "login_servers", else the first server; null when no
  // list is stored or it holds no server.
  const PlatClusterServer* getSelectedServer() const;

  std::string channel;
  std::string url;  // the platform endpoint: host + "/json"
  int gameId;
  int clientId;
  std::string version;
  std::unique_ptr<CSA_PlatGameData> gameData;
  std::unique_ptr<CSA_PlatGameServer> serverList;
  std::unique_ptr<CSA_PlatGameProduct> productList;
  bool loggedIn = false;
  std::int64_t serverDate = 0;  // ms, as the log-in reply gave it
  std::int64_t localDate = 0;   // ms, device clock when that reply was stored
  std::string secret;           // key of every signature; never logged
  std::string uin;
  std::string token;  // never logged
  std::string account;
  std::string email;
  std::string phone;
};

}  // namespace tolvask
