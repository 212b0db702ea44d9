/*
 * Maps a player's row between JSON and plain fields, with the same eight keys in both directions.
 */
#include "social/PlayerInfo.h"

#include "social/SocialJson.h"

using namespace social_json;

void PlayerInfo::loadFromJson(const Json::Value& row) {
  if (!row.isObject()) return;
  readInt64(row, "player_id", playerId);
  readInt(row, "status", status);
  readInt64(row, "mdate", mdate);
  readText(row, "name", name);
  readInt(row, "level", level);
  readInt(row, "vip_level", vipLevel);
  readInt64(row, "login_date", loginDate);
  readInt(row, "fight_day", fightDay);
}

Json::Value PlayerInfo::converToJson() const {
  Json::Value row(Json::objectValue);
  // The cast names jsoncpp's own 64-bit type, because std::int64_t can be a different type on some
  // platforms and make the conversion ambiguous.
  row["player_id"] = Json::Int64(playerId);
  row["status"] = status;
  row["mdate"] = Json::Int64(mdate);
  row["name"] = name;
  row["level"] = level;
  row["vip_level"] = vipLevel;
  row["login_date"] = Json::Int64(loginDate);
  row["fight_day"] = fightDay;
  return row;
}

std::string PlayerInfo::converToString() const { return styledText(converToJson()); }

void PlayerInfo::loadFromString(const std::string& text) { loadFromJson(parse(text)); }
