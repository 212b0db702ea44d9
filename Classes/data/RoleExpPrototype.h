#pragma once

#include <optional>

#include <rapidjson/fwd.h>

// A row of "role_exp.json": one player level.
class RoleExpPrototype {
 public:
  // Null (logged) for a non-object. The first row ever read with a daily loot fixes the first reward level.
  static std::optional<RoleExpPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // The first reward level; 0 until such a row has been read, then fixed for the process.
  static int getCanRewardLevel();
  // Back to 0 until the next row with a daily loot is read.
  static void resetCanRewardLevel();

  int id = 0;  // the level
  int exp = 0;
  int pvpexp = 0;
  int control = 0;
  int dailyloot = 0;
  int cardnumber = 0;  // heroes allowed in the main formation
  int maxequipaddlv = 0;
  int npclv = 0;
};
