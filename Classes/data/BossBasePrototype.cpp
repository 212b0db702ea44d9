/*
 * Reads the world boss's schedule row and converts its opening date to a timestamp on request. The
 * date is checked only at that conversion, so a row with a malformed date still loads.
 */
#include "data/BossBasePrototype.h"

#include <ctime>

#include <json/value.h>

#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"

std::optional<BossBasePrototype> BossBasePrototype::createByJson(const Json::Value& json) {
  if (!isRowObject("BossBasePrototype", json)) return std::nullopt;
  BossBasePrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.minrolelv = readJsonValue("minrolelv", json, 0);
  p.cycle = readJsonValue("cycle", json, 0);
  if (!readRowTexts("BossBasePrototype", p.id, json,
                    {{"begintime", &p.begintime}, {"endtime", &p.endtime}, {"begindate", &p.begindate}})) {
    return std::nullopt;
  }
  return p;
}

long BossBasePrototype::grandOpenTimestamp() const {
  std::tm tm{};
  const char* end = strptime(begindate.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  // strptime stops at the first character it cannot match, so a date followed by extra text is
  // refused too.
  if (!end || *end != '\0') {
    engine::Log::logf(engine::LogLevel::Warn, "game", "BossBasePrototype row %d: \"begindate\" is not a date", id);
    return -1;
  }
  tm.tm_isdst = 0;
  return static_cast<long>(std::mktime(&tm));
}
