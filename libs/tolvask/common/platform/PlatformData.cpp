/*
 * Keeps what the platform has told the client and derives two things from it: the server's time
 * and the server to play on. login stores a session with both clocks, and getDate later works from
 * that pair, while getSelectedServer reads the stored server list.
 */
#include "libs/tolvask/common/platform/PlatformData.h"

#include "engine/base/Clock.h"

namespace tolvask {

PlatformData::PlatformData(std::string channel, std::string url, int gameId, int clientId, std::string version)
    : channel(std::move(channel)),
      url(std::move(url)),
      gameId(gameId),
      clientId(clientId),
      version(std::move(version)) {}

void PlatformData::login(std::int64_t date, std::string secret, std::string uin, std::string token, std::string account,
                         std::string email, std::string phone) {
  loggedIn = true;
  serverDate = date;
  // Taken in the same call as serverDate, since getDate relies on the two naming one moment.
  localDate = engine::Clock::wallMs();
  this->secret = std::move(secret);
  this->uin = std::move(uin);
  this->token = std::move(token);
  this->account = std::move(account);
  this->email = std::move(email);
  this->phone = std::move(phone);
}

// With serverDate 1000000 and localDate 990000, a device clock of 995000 gives 1005000. Before a
// log-in both are 0 and the device clock comes back unchanged.
std::int64_t PlatformData::getDate() const { return engine::Clock::wallMs() + serverDate - localDate; }

const PlatClusterServer* PlatformData::getSelectedServer() const {
  if (!serverList) return nullptr;
  const PlatClusterServer* first = nullptr;
  // For servers 3, 5, 7 and log-in servers 5, 3 the answer is 5; for log-in server 9 it is 3, the
  // fallback. Only the front id counts. The pointer belongs to serverList and ends with it.
  for (const auto& server : serverList->f_servers) {
    if (!server) continue;
    if (!first) first = server.get();
    if (!serverList->f_login_servers.empty() && server->f_server_id.isInt() &&
        server->f_server_id.asInt() == serverList->f_login_servers.front())
      return server.get();
  }
  return first;
}

}  // namespace tolvask
