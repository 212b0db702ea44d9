#include "social/PlayerInfo.h"

namespace {

template <class T>
void readInt(const Json::Value& row, const char* key, T& out) {
  const Json::Value& v = row[key];
  if (v.isInt64()) out = static_cast<T>(v.asInt64());
}

}  // namespace

void PlayerInfo::loadFromJson(const Json::Value& row) {
  if (!row.isObject()) return;
  readInt(row, "player_id", playerId);
  readInt(row, "status", status);
  readInt(row, "mdate", mdate);
  if (row["name"].isString()) name = row["name"].asString();
  readInt(row, "level", level);
  readInt(row, "vip_level", vipLevel);
  readInt(row, "login_date", loginDate);
  readInt(row, "fight_day", fightDay);
}
