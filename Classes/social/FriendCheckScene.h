#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "social/PlayerDetailedInfo.h"

// The lineup viewer: an empty scene tagged with its id until the screen is built. What it shows is handed over
// before it is pushed.
class FriendCheckScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();

  // The lineup and its owner's name and level, kept for the next time the scene is pushed.
  static void setPlayerDetailedInfo(const PlayerDetailedInfo& lineup) { s_lineup = lineup; }
  static void setPlayerInfo(const std::string& name, int level);
  static const PlayerDetailedInfo& playerDetailedInfo() { return s_lineup; }
  static const std::string& playerName() { return s_name; }
  static int playerLevel() { return s_level; }

 private:
  static inline PlayerDetailedInfo s_lineup;
  static inline std::string s_name;
  static inline int s_level = 0;
};
