#pragma once

#include "devserver/PlatformCall.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

class Server;

namespace platform {
class PlatformService;
}

using PlatformHandler = std::function<PlatformReply(const PlatformCall&)>;

// How the platform account server is set up.
struct PlatformOptions {
  std::optional<std::string> keyPem;    // the private key (PEM); else a 1024-bit pair made at construction
  std::function<std::int64_t()> nowMs;  // server clock in ms since the epoch; empty = system clock
  int gameId = 1001;
};

// The platform account server at POST /json: game data, accounts, sessions, the server lists and orders, with
// the RSA and MD5 protection the client applies. Handlers run on the server's thread; the members may be called
// from any thread.
class PlatformServer {
 public:
  static constexpr const char* kPath = "/json";

  explicit PlatformServer(PlatformOptions options = {});
  ~PlatformServer();
  PlatformServer(const PlatformServer&) = delete;
  PlatformServer& operator=(const PlatformServer&) = delete;

  // Routes POST /json of the server here and points the game data's addresses at it (gate, resources, web).
  // The platform must outlive the server's handling (stop the server first).
  void install(Server& server);

  // The public half of the key pair, SubjectPublicKeyInfo PEM: what the client's configuration holds.
  std::string publicKeyPem() const;
  std::string privateKeyPem() const;

  // Replaces the handling of one request type; later registrations win.
  void onPlatform(std::string type, PlatformHandler handler);

  // The reply data of the game data request (need_upgrade, cluster_id, master, status, fix_note, res_url, ...).
  Json::Value gameData() const;
  void setGameData(Json::Value data);

  // An account that logs in with e-mail and password.
  void addAccount(const std::string& email, const std::string& password);
  // An account known by a login name alone, without an e-mail address: it logs in with the name where the
  // e-mail goes, and its log-in reply carries no e-mail (so the client offers to bind one).
  void addNamedAccount(const std::string& name, const std::string& password);
  // Whether the account of this e-mail (or account name or phone) has this password.
  bool passwordMatches(const std::string& identifier, const std::string& password) const;
  // The identifiers of the account with this uin, as {"account","email","phone"}; null when there is none.
  Json::Value accountOf(const std::string& uin) const;
  // Recovery mails "sent" so far.
  int mailsSent() const;
  // The e-mail of the account whose platform session is (uin, token), empty text for an account without one;
  // nothing when there is no such live session. The zone login asks this.
  std::optional<std::string> sessionEmail(const std::string& uin, const std::string& token) const;

 private:
  std::unique_ptr<platform::PlatformService> _service;
};

}  // namespace devserver
