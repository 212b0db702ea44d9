#pragma once

#include <json/value.h>

#include "engine/ui/Texture.h"

// One kill result of a battle as the result dialog shows it: the kill kind, the killer's portrait and rarity
// and the bonus factor.
struct BattleKillResult {
  // From one "killResult" entry of the script; the killer is the line-up role on the entry's "fightPos".
  static BattleKillResult fromJson(const Json::Value& entry, const Json::Value& script);
  // The portrait of the role on the site: its order-bar icon, when the name is plain and the file is there.
  static engine::Texture* getIconAtPos(const Json::Value& script, int pos);
  // That role's rarity from its hero or NPC row; 0 without a role or a row.
  static int getRarityAtPos(const Json::Value& script, int pos);

  int killFlag = 0;
  int rarity = 0;
  float bonus = 0;
  engine::Texture* icon = nullptr;  // owned by the texture cache
};
