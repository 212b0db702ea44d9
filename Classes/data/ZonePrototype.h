#pragma once

#include <string>
#include <vector>

#include <json/forwards.h>

// One game zone (server) of the gate's zone list; the list itself is process-wide.
class ZonePrototype {
 public:
  // Empties the list, then appends a zone per element of the array rows, in order (nothing for a
  // non-array). Returns true.
  static bool loadFromJsonValue(const Json::Value& rows);
  static std::vector<ZonePrototype>& getZoneList();
  // Copies the first zone of the id into out; false when none.
  static bool findByID(int id, ZonePrototype& out);
  // The zone to preselect: the first of status 5 (else the first zone) when its id is positive, else the
  // first of status 4; 0 for an empty list.
  static int defaultZoneId();

  int id = 0;  // "gameserver", a decimal text
  std::string serverIdName;
  std::string serverName;
  std::string address;
  int status = 0;
};
