/*
 * Mirrors two settings entries, the last zone and a JSON text of all zones, in one object built on
 * the first call of shared(). Loading turns either stored list form into an array of ints;
 * setLastLoginZoneID then changes memory only, and save() writes both entries back.
 */
#include "data/LocalUserInfo.h"

#include <memory>
#include <string>

#include "base/JsonFiles.h"
#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"
#include "engine/services/Settings.h"

namespace {

constexpr const char* kLastZoneKey = "LastLoginServerID";
constexpr const char* kZoneListKey = "LastLoginServerIDList";

void logDropped(const char* what, Json::ArrayIndex index) {
  engine::Log::logf(engine::LogLevel::Warn, "user", "stored zone list: element %u dropped (%s)", index, what);
}

// An earlier version stored zone records [{"iD", "gameserver": text}]; they become the zone ids.
Json::Value zoneIdsOfRecords(const Json::Value& records) {
  Json::Value ids(Json::arrayValue);
  for (Json::ArrayIndex i = 0; i < records.size(); ++i) {
    std::string server;
    if (!readJsonText("gameserver", records[i], server)) {
      logDropped("no zone text", i);
      continue;
    }
    ids.append(decimalValue(server));
  }
  return ids;
}

Json::Value zoneIdsOfInts(const Json::Value& list) {
  Json::Value ids(Json::arrayValue);
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    int id = 0;
    if (jsonToInt(list[i], id)) {
      ids.append(id);
    } else {
      logDropped("not an int", i);
    }
  }
  return ids;
}

}  // namespace

namespace {
std::unique_ptr<LocalUserInfo>& loaded() {
  static std::unique_ptr<LocalUserInfo> info;
  return info;
}
}  // namespace

LocalUserInfo& LocalUserInfo::shared() {
  // The private constructor is out of reach of std::make_unique, hence the plain new.
  if (!loaded()) loaded().reset(new LocalUserInfo());
  return *loaded();
}

// References from an earlier shared() dangle after this, and changes not yet saved are lost.
void LocalUserInfo::forget() { loaded().reset(); }

LocalUserInfo::LocalUserInfo() {
  lastLoginZoneID = engine::Settings::shared().getInt(kLastZoneKey, 0);
  loadZoneList();
}

void LocalUserInfo::loadZoneList() {
  Json::Value stored;
  std::string text = engine::Settings::shared().getString(kZoneListKey, "");
  // Without a readable text the list keeps its initial empty array.
  if (text.empty() || !readJsonData(text.data(), text.size(), stored)) return;
  if (!stored.isArray()) {
    engine::Log::logf(engine::LogLevel::Warn, "user", "stored zone list is not an array; starting empty");
    return;
  }
  // The first element alone decides the form. [{"iD":1,"gameserver":"12"}] is taken as records,
  // and the zone comes from "gameserver", not from "iD".
  if (!stored.empty() && stored[0].isObject() && stored[0].isMember("iD")) {
    loginZoneIDs = zoneIdsOfRecords(stored);
    // Written back at once, so the next load finds plain ints and skips the conversion.
    engine::Settings::shared().setString(kZoneListKey, compactJsonText(loginZoneIDs));
    return;
  }
  loginZoneIDs = zoneIdsOfInts(stored);
}

void LocalUserInfo::setLastLoginZoneID(int zoneId) {
  lastLoginZoneID = zoneId;
  for (const Json::Value& id : loginZoneIDs) {
    // A known zone keeps its place, so the list stays in order of first login.
    if (id.isInt() && id.asInt() == zoneId) return;
  }
  loginZoneIDs.append(zoneId);
}

void LocalUserInfo::save() {
  engine::Settings& settings = engine::Settings::shared();
  settings.setInt(kLastZoneKey, lastLoginZoneID);
  settings.setString(kZoneListKey, compactJsonText(loginZoneIDs));
  settings.flush();
}
