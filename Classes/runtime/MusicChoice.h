#pragma once

#include <json/value.h>

// Picks the list of background tracks a screen plays from the music table ("BGMConfig.json").
class MusicChoice {
 public:
  // The track list (an array) for entering newId from leftId while region is the current region, or null
  // when the table has none of the right type. Battles entered from the explore map and the explore map
  // itself take the region's list, else the table's "default" for them.
  static const Json::Value* listFor(const Json::Value& table, int newId, int leftId, int region);
  // The "file_name" of the element r mod n of the list; "" for an empty list or an element without one.
  static std::string pick(const Json::Value& list, long r);
};
