#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "npc.json": an opponent card (6xxxxx) of campaign and tower fights.
class NpcPrototype final : public GenericItem {
 public:
  // Null (logged) when the row is not an object or lacks "skinName" or "animationName".
  static std::optional<NpcPrototype> createByJson(const rapidjson::Value& json);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override;
  ERarity::Enum getRarity() const override { return static_cast<ERarity::Enum>(rarity); }
  std::string getIconFileName() const override;
  // The rarity digits are part of the name only when the skin name begins with "0".
  std::string getAvatarFileName(ERarity::Enum rarity) const override;
  engine::Texture* getAvatarTexture(ERarity::Enum rarity) const override;
  int getItemId() const override { return _id; }

  int type = 0;
  int rarity = 0;
  int npcLv = 0;
  std::string skinName;  // stem of the picture names
  int skinId = 0;
  std::string animationName;
  int skill01ID = 0;
  int skill02ID = 0;
  int skill03ID = 0;
};
