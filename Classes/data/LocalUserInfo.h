#pragma once

#include <json/value.h>

// The zones this device logged into, kept in the settings store: the last one and every one, oldest
// first. Main thread only.
class LocalUserInfo {
 public:
  // Loaded from the settings store on first use.
  static LocalUserInfo& shared();
  // Forgets what was loaded: the next use loads from the settings store again.
  static void forget();

  // Makes the zone the last one and appends it to the list unless it is there already.
  void setLastLoginZoneID(int zoneId);
  // Writes both settings and flushes the store.
  void save();

  int lastLoginZoneID = 0;
  Json::Value loginZoneIDs{Json::arrayValue};  // ints

 private:
  LocalUserInfo();
  void loadZoneList();
};
