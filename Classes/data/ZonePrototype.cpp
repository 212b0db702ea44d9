/*
 * Keeps the process-wide zone list: loading replaces it from a JSON array, and the lookups scan it
 * from the front, so file order decides between zones with the same id or status.
 */
#include "data/ZonePrototype.h"

#include <json/value.h>

#include "data/ReadJsonValue.h"

namespace {

ZonePrototype readZone(const Json::Value& element) {
  ZonePrototype zone;
  // The id comes as text, so "12" gives 12; a missing key reads as "0" and gives id 0.
  zone.id = decimalValue(readJsonValue("gameserver", element, std::string("0")));
  zone.serverIdName = readJsonValue("serverIdName", element, std::string());
  zone.serverName = readJsonValue("serverName", element, std::string());
  zone.address = readJsonValue("address", element, std::string());
  zone.status = readJsonValue("status", element, 0);
  return zone;
}

// The pointer leads into the vector and holds only until the list changes.
const ZonePrototype* firstWithStatus(const std::vector<ZonePrototype>& zones, int status) {
  for (const ZonePrototype& zone : zones) {
    if (zone.status == status) return &zone;
  }
  return nullptr;
}

}  // namespace

bool ZonePrototype::loadFromJsonValue(const Json::Value& rows) {
  std::vector<ZonePrototype>& zones = getZoneList();
  // Ends all pointers and references to the old zones.
  zones.clear();
  if (!rows.isArray()) return true;
  for (const Json::Value& element : rows) zones.push_back(readZone(element));
  return true;
}

std::vector<ZonePrototype>& ZonePrototype::getZoneList() {
  static std::vector<ZonePrototype> zones;
  return zones;
}

bool ZonePrototype::findByID(int id, ZonePrototype& out) {
  for (const ZonePrototype& zone : getZoneList()) {
    if (zone.id == id) {
      out = zone;
      return true;
    }
  }
  return false;
}

int ZonePrototype::defaultZoneId() {
  const std::vector<ZonePrototype>& zones = getZoneList();
  if (zones.empty()) return 0;
  const ZonePrototype* preferred = firstWithStatus(zones, 5);
  int d = preferred ? preferred->id : zones.front().id;
  if (d > 0) return d;
  // Reached when the preferred id is not positive: with zones (id 0, status 5) and (id 7, status
  // 4) the result is 7. Without a zone of status 4 the preferred id is returned as it is.
  const ZonePrototype* open = firstWithStatus(zones, 4);
  return open ? open->id : d;
}
