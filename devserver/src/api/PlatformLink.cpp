/*
 * Joins a game server to a platform server, passing game data and accounts one way and session
 * checks the other.
 */
#include "devserver/PlatformLink.h"

#include "devserver/PlatformServer.h"
#include "devserver/Server.h"

namespace devserver {

void linkPlatform(Server& server, PlatformServer& platform) {
  // Must come before gameData() is read, since install() resets that data to its defaults.
  platform.install(server);
  Json::Value gameData = platform.gameData();
  std::vector<Json::Value> accounts;
  server.run([&](World& world) {
    for (const auto& name : world.gameData().getMemberNames()) gameData[name] = world.gameData()[name];
    gameData["cluster_id"] = world.clusterId();
    accounts = world.platformAccounts();
    // The callback keeps a reference to the platform, which must outlive the world's use of it.
    world.setPlatformSessionCheck(
        [&platform](const std::string& uin, const std::string& token) { return platform.sessionEmail(uin, token); });
  });
  platform.setGameData(gameData);
  for (const auto& account : accounts) {
    if (account["password"].isString())
      platform.addAccount(account["email"].asString(), account["password"].asString());
  }
}

}  // namespace devserver
