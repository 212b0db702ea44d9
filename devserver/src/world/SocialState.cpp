/*
 * Reads and writes the "social" part of a player state. PlayerState calls both directions, and a
 * failure here fails the load of the whole player. Numbers, lists and the flag may each be
 * missing, but a value of the wrong type is refused.
 */
#include "devserver/SocialState.h"

namespace devserver {

namespace {

bool fail(std::string* error, std::string text) {
  // The prefix tells these errors apart from those of the player's other members, as both end up
  // in the same text.
  if (error) *error = "\"social\": " + std::move(text);
  return false;
}

bool readInt64(const Json::Value& json, const char* key, std::int64_t& out, std::string* error) {
  const Json::Value& v = json[key];
  // A missing number leaves out as it was, so the member keeps its default.
  if (v.isNull()) return true;
  if (!v.isInt64()) return fail(error, std::string("\"") + key + "\" is not an integer");
  out = v.asInt64();
  return true;
}

}  // namespace

std::optional<SocialState> SocialState::fromJson(const Json::Value& json, std::string* error) {
  SocialState s;
  // A player saved without this part gets a default state, not an error.
  if (json.isNull()) return s;
  if (!json.isObject()) {
    fail(error, "not an object");
    return std::nullopt;
  }
  // readInt64 needs a 64-bit target and the member is an int, so the value passes through a local.
  std::int64_t fightsLeft = 0;
  if (!readInt64(json, "version", s.version, error) || !readInt64(json, "fightsLeft", fightsLeft, error) ||
      !readInt64(json, "fightsDay", s.fightsDay, error) || !readInt64(json, "lastMessageId", s.lastMessageId, error) ||
      !readInt64(json, "loginMs", s.loginMs, error))
    return std::nullopt;
  s.fightsLeft = static_cast<int>(fightsLeft);
  const Json::Value& days = json["fightDays"];
  if (!days.isNull() && !days.isArray()) {
    fail(error, "\"fightDays\" is not an array");
    return std::nullopt;
  }
  for (const Json::Value& d : days) {
    if (!d.isObject() || !d["role"].isInt64() || !d["day"].isInt64()) {
      fail(error, "a \"fightDays\" element has no integer \"role\" and \"day\"");
      return std::nullopt;
    }
    // A role listed twice keeps the day of its last element.
    s.fightDays[d["role"].asInt64()] = d["day"].asInt64();
  }
  const Json::Value& inbox = json["inbox"];
  if (!inbox.isNull() && !inbox.isArray()) {
    fail(error, "\"inbox\" is not an array");
    return std::nullopt;
  }
  for (const Json::Value& m : inbox) {
    if (!m.isObject() || !m["message_id"].isInt64()) {
      fail(error, "an \"inbox\" message has no integer \"message_id\"");
      return std::nullopt;
    }
    // The message is kept whole and in order; only its "message_id" is checked, so other fields
    // survive a load and save unchanged.
    s.inbox.push_back(m);
  }
  if (!json["seeded"].isNull() && !json["seeded"].isBool()) {
    fail(error, "\"seeded\" is not a flag");
    return std::nullopt;
  }
  s.seeded = json["seeded"].isBool() && json["seeded"].asBool();
  return s;
}

Json::Value SocialState::toJson() const {
  Json::Value out(Json::objectValue);
  out["version"] = Json::Int64(version);
  out["fightsLeft"] = fightsLeft;
  out["fightsDay"] = Json::Int64(fightsDay);
  Json::Value days(Json::arrayValue);
  for (const auto& [role, day] : fightDays) {
    Json::Value d(Json::objectValue);
    d["role"] = Json::Int64(role);
    d["day"] = Json::Int64(day);
    days.append(d);
  }
  out["fightDays"] = days;
  Json::Value messages(Json::arrayValue);
  for (const Json::Value& m : inbox) messages.append(m);
  out["inbox"] = messages;
  out["lastMessageId"] = Json::Int64(lastMessageId);
  out["loginMs"] = Json::Int64(loginMs);
  out["seeded"] = seeded;
  return out;
}

}  // namespace devserver
