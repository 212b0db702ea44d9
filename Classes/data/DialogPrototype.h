#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "dialog.json": one line of a story dialog and the id of the next.
class DialogPrototype {
 public:
  // Null (logged) when the row is not an object or lacks "npcIcon", "npcName" or "text".
  static std::optional<DialogPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int iconRight = 0;  // which side the speaker's icon stands on
  int nextID = 0;
  int npcType = 0;
  std::string npcIcon;
  std::string npcName;
  std::string text;
};
