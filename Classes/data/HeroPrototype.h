#pragma once

#include <array>
#include <optional>
#include <string>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "card.json": one rank of a hero (5xxxxx; the hero type is the id / 100). Its name and
// pictures come from its default skin.
class HeroPrototype final : public GenericItem {
 public:
  // Null (logged) for a non-object.
  static std::optional<HeroPrototype> createByJson(const rapidjson::Value& json);
  static bool isHeroID(int id) { return id >= 500000 && id < 600000; }

  // The first profession tag, 0 when none.
  int getPrimaryFessionTag() const { return professionTags[0]; }
  // The localised names of the non-zero tags ("profession_<tag>"), each after the first slot preceded
  // by ",".
  std::string getProfessionString() const;

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override { return std::string(); }
  ERarity::Enum getRarity() const override { return static_cast<ERarity::Enum>(rarity); }
  // Those of the default skin; empty without its row.
  std::string getIconFileName() const override;
  std::string getAvatarFileName(ERarity::Enum rarity) const override;
  engine::Texture* getAvatarTexture(ERarity::Enum rarity) const override;
  int getItemId() const override { return _id; }

  int rarity = 0;
  std::array<int, 3> professionTags = {};  // from the text "type", "a,b,c"
  int control = 0;
  int skill01ID = 0;
  int skill02ID = 0;  // the skill a card shows
  int skill03ID = 0;
  int ba_HP = 0;
  int ba_AR = 0;
  int ba_MR = 0;
  int ba_AD = 0;
  double ba_AS = 0;
  int ba_MS = 0;
  int at_AP = 0;
  int at_CC = 0;
  double at_CCD = 0;
  int at_CDR = 0;
  int at_HE = 0;
  int at_HE_P = 0;
  int at_IAR = 0;
  double at_IAR_P = 0;
  int at_IMR = 0;
  double at_IMR_P = 0;
  int at_LS = 0;
  int at_SV = 0;
  int at_TE = 0;
  float lv_AD = 0;
  float lv_AR = 0;
  float lv_AS = 0;
  float lv_HP = 0;
  float lv_MR = 0;
  float lv_MS = 0;
  int defaultskin = 0;  // skin id giving the name and pictures
};
