#pragma once

#include <optional>
#include <string>

namespace platform {

// Completes a desktop payment the way a channel's own server completes one: it tells the local game server,
// through its control route, which recharge row the role paid for ("useruid" and "prodId" of the order), with
// the control token the host's configuration and the server share. The server then credits the role; the
// client learns of it only from the server.
class DevRecharge {
 public:
  static constexpr const char* kPath = "/_dev/recharge";
  static constexpr const char* kTokenHeader = "X-Control-Token";
  static constexpr long kSeconds = 10;

  // serverBase "http://127.0.0.1:P", without a trailing "/".
  DevRecharge(std::string serverBase, std::string controlToken);

  // Empty when the server took the recharge, else the failure text. Blocks for the request (at most 10 s).
  std::string operator()(const std::string& order) const;
  // "role=<useruid>&row=<prodId>", or nothing for an order without both as whole numbers.
  static std::optional<std::string> formOf(const std::string& order);

 private:
  std::string _serverBase;
  std::string _controlToken;  // a secret: never logged
};

}  // namespace platform
