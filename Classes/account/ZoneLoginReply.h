#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HttpHost;

// The zone login servlet's answer as the login road reads it; a member of the wrong type counts as absent.
class ZoneLoginReply {
 public:
  // Code 16 is a login that made a new role.
  static constexpr int kNewRole = 16;

  // False, with nothing read, when the body is not a JSON object.
  bool parse(const std::vector<std::uint8_t>& body);
  bool succeeded() const { return code == 0 || code == kNewRole; }
  // A success that carries both the session and the token: anything less would only ask again.
  bool complete() const { return succeeded() && !sessionId.empty() && !token.empty(); }
  // Into the zone holder: channel token and user id, user id, token, session and, when given, the address
  // the zone moved to.
  void storeIn(HttpHost& host) const;

  int code = 0;
  std::string desc;
  std::string channelToken;
  std::string channelUserId;
  std::string userId;  // decimal, "0" when absent
  std::string token;
  std::string sessionId;
  std::string routing;
};
