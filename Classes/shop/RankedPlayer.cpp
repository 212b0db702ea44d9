/*
 * Turns one JSON ranking row into a plain value and formats its time for display in the device's
 * time zone.
 */
#include "shop/RankedPlayer.h"

#include <ctime>

#include <json/value.h>

#include "data/ReadJsonValue.h"

RankedPlayer RankedPlayer::fromJson(const Json::Value& json) {
  RankedPlayer p;
  p.arenaRank = readJsonValue("arena_rank", json, 0);
  p.level = readJsonValue("level", json, 0);
  p.roleId = readJsonValue("role_id", json, 0);
  p.roleName = readJsonValue("role_name", json, std::string());
  p.status = readJsonValue("status", json, 0);
  p.serverId = readJsonValue("server_id", json, 0);
  p.win = readJsonValue("win", json, 0);
  p.repeatCount = readJsonValue("repeat_count", json, 0);
  // The `0LL` default matches the field's type, which holds seconds beyond the 32-bit range.
  p.modifyTime = readJsonValue("modify_time", json, 0LL);
  return p;
}

std::string RankedPlayer::modifyTimeText() const {
  const std::time_t t = static_cast<std::time_t>(modifyTime);
  std::tm local{};
  localtime_r(&t, &local);
  // The format gives 11 characters, as in "03-07 09:05", plus the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%m-%d %H:%M", &local);
  return text;
}
