#pragma once

#include "devserver/PlatformCall.h"
#include "devserver/src/crypto/RsaKey.h"
#include "devserver/src/platform/PlatformAccounts.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace devserver::platform {

// Everything the platform handlers read and change; guarded by the service's mutex.
struct PlatformState {
  PlatformState(crypto::RsaKey key, std::function<std::int64_t()> nowMs, int gameId)
      : key(std::move(key)), nowMs(std::move(nowMs)), gameId(gameId) {}

  crypto::RsaKey key;
  std::function<std::int64_t()> nowMs;
  int gameId;
  std::string baseUrl;  // "http://127.0.0.1:P" once installed
  Json::Value gameData{Json::objectValue};
  PlatformAccounts accounts;
  int mailsSent = 0;
  std::int64_t nextOrder = 1;

  // The session of a signed request whose signature and date hold; otherwise the error reply (20, 21, 22).
  const PlatformSession* signedSession(const PlatformCall& call, PlatformReply* error) const;
  // The game id member: an int equal to ours; otherwise the error reply (1 for a wrong type, else 3).
  bool checkGame(const Json::Value& data, PlatformReply* error) const;
};

// Type-checked reads of request members: a member of the wrong type is a malformed request.
class PlatformInput {
 public:
  // Absent or null gives empty text; false for any other non-text value.
  static bool text(const Json::Value& data, const char* key, std::string* out);
  // Absent, null or an integer; false for any other value (a number sent as text is not one).
  static bool integer(const Json::Value& data, const char* key);
  // Each member in turn, as text(); false at the first of the wrong type.
  static bool texts(const Json::Value& data, std::initializer_list<std::pair<const char*, std::string*>> members);
  // An e-mail address of a plain shape: one "@", a "." after it, no spaces, at most 64 characters.
  static bool isEmail(const std::string& text);
  // 6 to 20 characters.
  static bool isPassword(const std::string& text);
};

}  // namespace devserver::platform
