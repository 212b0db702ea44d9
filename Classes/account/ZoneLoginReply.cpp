/*
 * Reads a login answer out of the raw response bytes and hands its values on to the host object.
 * parse comes first and fills the fields; storeIn copies them without looking at the code, so the
 * caller has to decide from succeeded or complete whether to store. A body that is no JSON object
 * is the one thing that makes parse fail: a missing member only leaves a default.
 */
#include "account/ZoneLoginReply.h"

#include <rapidjson/document.h>

#include "base/JsonFiles.h"
#include "net/HttpHost.h"

namespace {

std::string textMember(const rapidjson::Value& object, const char* key) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

}  // namespace

bool ZoneLoginReply::parse(const std::vector<std::uint8_t>& body) {
  if (body.empty()) return false;
  // The game's reader of JSON in memory keeps no stack of its own, so deep nesting is only a parse error.
  std::vector<char> text(body.begin(), body.end());
  rapidjson::Document reply;
  readJsonData(&text, reply);
  if (reply.HasParseError() || !reply.IsObject()) return false;
  auto error = reply.FindMember("errorCode");
  // Without an errorCode object the code keeps its value, 0 in a fresh reply, and 0 counts as
  // success.
  if (error != reply.MemberEnd() && error->value.IsObject()) {
    auto c = error->value.FindMember("code");
    if (c != error->value.MemberEnd() && c->value.IsInt()) code = c->value.GetInt();
    desc = textMember(error->value, "desc");
  }
  channelToken = textMember(reply, "channel_token");
  channelUserId = textMember(reply, "channel_userid");
  auto id = reply.FindMember("userId");
  // Only an integer that fits 64 bits is taken: 1234 gives "1234", while the string "1234" gives
  // "0".
  userId = std::to_string(id != reply.MemberEnd() && id->value.IsInt64() ? id->value.GetInt64() : 0);
  token = textMember(reply, "token");
  sessionId = textMember(reply, "gsessionId");
  routing = textMember(reply, "routing");
  return true;
}

void ZoneLoginReply::storeIn(HttpHost& host) const {
  host.setChannelToken(channelToken);
  host.setChannelUserId(channelUserId);
  host.setUserId(userId);
  host.setToken(token);
  host.setSessionId(sessionId);
  // An empty routing leaves the present base address alone; the five values above are written even
  // when empty.
  if (!routing.empty()) host.setBaseAddress(routing);
}
