#pragma once

#include <array>
#include <optional>

#include <rapidjson/fwd.h>

// A row of "formation.json": an enemy formation of up to six NPCs with their levels.
class FormationPrototype {
 public:
  // Null (logged) when the row is not an object or lacks the text "skinID".
  static std::optional<FormationPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int skinID = 0;                // read from a decimal text
  std::array<int, 6> npcs = {};  // NPC id per slot, 0 for an empty slot
  std::array<int, 6> npcLvs = {};
};
