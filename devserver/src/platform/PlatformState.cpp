/*
 * Holds the checks that the request handlers share: who sent a signed request, whether it is for
 * this game, and whether its members have the right type. The two PlatformState checks fill in the
 * error reply on failure, so a handler can return it unchanged. PlatformInput treats absent and
 * null members alike and leaves it to the caller to decide whether a value is required.
 */
#include "devserver/src/platform/PlatformState.h"

#include "devserver/src/crypto/Digest.h"
#include "devserver/src/platform/PlatformCodes.h"
#include "devserver/src/platform/PlatformProtection.h"

#include <cstdlib>

namespace devserver::platform {
namespace {

// In milliseconds, the unit of nowMs: 600000.
constexpr std::int64_t kDateTolerance = 10 * 60 * 1000;

}  // namespace

const PlatformSession* PlatformState::signedSession(const PlatformCall& call, PlatformReply* error) const {
  std::string uin, token, sign;
  // A null date gets past this point and is refused as stale further down, after the signature.
  // Missing texts read as empty and lead to the session lookup.
  if (!PlatformInput::texts(call.data, {{"uin", &uin}, {"token", &token}, {"sign", &sign}}) ||
      !(call.data["date"].isInt64() || call.data["date"].isNull())) {
    *error = PlatformReply::error(kMalformed, "malformed request");
    return nullptr;
  }
  const PlatformSession* session = accounts.session(uin, token);
  if (!session) {
    *error = PlatformReply::error(kNoSession, "not logged in");
    return nullptr;
  }
  // Needs the session first, since its secret goes into the digest.
  if (!crypto::Digest::sameText(PlatformProtection::expectedSign(call.type, call.data, session->secret), sign)) {
    *error = PlatformReply::error(kBadSign, "bad signature");
    return nullptr;
  }
  // Counts in both directions: a date 600000 ms ahead or behind passes, 600001 does not.
  if (!call.data["date"].isInt64() || std::llabs(call.data["date"].asInt64() - nowMs()) > kDateTolerance) {
    *error = PlatformReply::error(kStaleDate, "stale request");
    return nullptr;
  }
  return session;
}

bool PlatformState::checkGame(const Json::Value& data, PlatformReply* error) const {
  const Json::Value& id = data["game_id"];
  // A missing id is not malformed; it falls to the next test and counts as a wrong game.
  if (!id.isNull() && !id.isInt()) {
    *error = PlatformReply::error(kMalformed, "malformed request");
    return false;
  }
  if (!id.isInt() || id.asInt() != gameId) {
    *error = PlatformReply::error(kWrongGame, "unknown game");
    return false;
  }
  return true;
}

bool PlatformInput::text(const Json::Value& data, const char* key, std::string* out) {
  const Json::Value& v = data[key];
  if (v.isNull()) {
    // Clearing removes what the caller's string held before, so an absent member cannot keep an
    // old value.
    out->clear();
    return true;
  }
  if (!v.isString()) return false;
  *out = v.asString();
  return true;
}

bool PlatformInput::integer(const Json::Value& data, const char* key) {
  const Json::Value& v = data[key];
  return v.isNull() || v.isInt();
}

bool PlatformInput::texts(const Json::Value& data,
                          std::initializer_list<std::pair<const char*, std::string*>> members) {
  // Members before the failing one have already been written, so the outputs are usable just when
  // this returns true.
  for (const auto& [key, out] : members)
    if (!text(data, key, out)) return false;
  return true;
}

bool PlatformInput::isEmail(const std::string& text) {
  std::size_t at = text.find('@');
  if (text.size() > 64 || at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos)
    return false;
  std::size_t dot = text.find('.', at);
  if (dot == std::string::npos || dot == at + 1 || dot + 1 >= text.size()) return false;
  // With a signed char, UTF-8 bytes from 0x80 up would be negative and fail the comparison with
  // the space.
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// size() counts bytes, so a non-ASCII letter in UTF-8 takes up two or more of the 20.
bool PlatformInput::isPassword(const std::string& text) { return text.size() >= 6 && text.size() <= 20; }

}  // namespace devserver::platform
