#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// One line of the zone's world chat.
class WorldMessage {
 public:
  // The present members of a line ("from_id", "from_name", "message", "date"); a member of the wrong type
  // counts as absent.
  void loadFromJson(const Json::Value& row);

  std::int64_t fromId = 0;
  std::string fromName;
  std::string message;
  std::int64_t date = 0;  // milliseconds
};
