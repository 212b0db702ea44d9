#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "skin.json": a hero skin (8xxxxx) of one hero type, with its pictures, battle animations and
// attribute bonuses.
class HeroSkinPrototype final : public GenericItem {
 public:
  // Null (logged) when the row is not an object or lacks "skinName" or one of the five animation names.
  static std::optional<HeroSkinPrototype> createByJson(const rapidjson::Value& json);
  // Appends the ids of the hero type's skins in ascending id order; returns the new size of out.
  static int getSkinListByCategory(int heroType, std::vector<int>& out);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override { return std::string(); }
  std::string getIconFileName() const override { return "Icon_" + skinName + ".png"; }
  std::string getAvatarFileName(ERarity::Enum rarity) const override;
  engine::Texture* getAvatarTexture(ERarity::Enum rarity) const override;
  int getItemId() const override { return _id; }

  // (label, value text) of every non-zero bonus, in byte order of the attribute keys.
  std::vector<std::pair<std::string, std::string>> getAttributes() const;

  int cardID = 0;  // hero type
  std::string skinName;
  std::string greenanimationName;
  std::string blueanimationName;
  std::string purpleanimationName;
  std::string goldenanimationName;
  std::string specialanimationName;

  float at_CCD = 0;
  float at_IAD_P = 0;
  float at_IAP_P = 0;
  float at_IAR_P = 0;
  float at_IMR_P = 0;
  float at_ITD_P = 0;
  float at_LS = 0;
  float at_RAD_P = 0;
  float at_RAP_P = 0;
  float at_RTD_P = 0;
  float at_SV = 0;
  float at_CDR = 0;
  float at_AP_P = 0;
  float at_CC = 0;
  float ba_AD_P = 0;
  float ba_AR_P = 0;
  float ba_AS_P = 0;
  float ba_HP_P = 0;
  float ba_MR_P = 0;
  float ba_MS_P = 0;
  float aD_P = 0;
  float aR_P = 0;
  float aS_P = 0;
  float hP_P = 0;
  float mR_P = 0;
  float mS_P = 0;
  // Every one of the 26 bonus keys with its value, zeros included.
  std::map<std::string, float> attributeMap;

  int price = 0;
  int vipBuy = 0;
};
