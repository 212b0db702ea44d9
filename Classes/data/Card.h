#pragma once

#include <string>

class HeroPrototype;
class HeroSkinPrototype;

namespace engine {
class Texture;
}

// One hero (5xxxxx) or NPC (6xxxxx) card the player owns, with the combat values the server computed.
// Its names and pictures come from its skin: its own, else the skin its hero type wears, else the NPC
// row's.
class Card {
 public:
  // The null card: unique id -1, every number 0.
  Card() = default;
  Card(const Card&) = default;
  Card& operator=(const Card&) = default;
  virtual ~Card() = default;

  // The shared null card (both names); never modified.
  static const Card& Null();
  static const Card& NullCard() { return Null(); }
  bool isNull() const { return id < 0; }
  bool operator==(const Card& o) const { return id == o.id; }

  // The hero type: prototype id / 100.
  int getCardTypeID() const { return cardId / 100; }
  bool isHero() const { return cardId / 100000 == 5; }
  bool isNpc() const { return cardId / 100000 == 6; }
  // The souls, 600001 to 600009: NPC cards that serve only as level-up food.
  bool isSoul() const { return cardId >= 600001 && cardId <= 600009; }
  bool isInSite() const { return fightPos >= 1 && fightPos <= 6; }
  bool isInAuxSite() const { return fightPos >= 21 && fightPos <= 27; }

  // The world parameters' level cap of the rarity; 0 for another rarity.
  int getMaxLevel() const;
  bool isMaxLevel() const { return level >= getMaxLevel(); }

  float calcAttrPercentage(const std::string& attr, int value) const;
  float calcCCPercentage() const { return calcAttrPercentage("cc", cc); }
  float calcLSPercentage() const { return calcAttrPercentage("ls", ls); }
  float calcSVPercentage() const { return calcAttrPercentage("sv", sv); }
  // Never above the world parameters' "maxcdr".
  float calcCDRPercentage() const;

  // The hero row of the prototype id, or null.
  const HeroPrototype* getPrototype() const;
  // The hero row's shown skill; 0 without the row.
  int getSkillID() const;
  // Null without the skill row. Owned by the texture cache.
  engine::Texture* getSkillIconTexture() const;
  // Empty without the skill row.
  std::string getSkillName() const;
  std::string getSkillDescription() const;

  void setSkinID(int skinId) { _skinId = skinId; }
  // The own skin when positive; else a hero's worn skin (0 when none), an NPC row's "skinId"; else -1.
  int getSkinID() const;
  const HeroSkinPrototype* getSkinPrototype() const;

  // Localised "cardname<skin id>" / "skinname<skin id>"; "DEFAULT LOCALIZED STRING" without a skin row.
  std::string getName() const;
  std::string getTitleName() const;

  // Pictures, null when a row or file is missing; owned by the texture cache.
  engine::Texture* getSmallIconTexture() const;
  engine::Texture* getBigIconTexture() const;
  // "Eye_" / "Dialog_" + the skin's picture name + "0" + rarity + ".png".
  engine::Texture* getEyeIconTexture() const;
  engine::Texture* getDialogIconTexture() const;

  int id = -1;     // unique id
  int cardId = 0;  // prototype id
  int exp = 0;
  int totalExp = 0;
  int level = 0;
  int fightPos = 0;  // 1-6 main sites, 21-27 auxiliary sites, else not placed
  std::string fate;
  int rarity = 0;  // 1 to 4
  int hp = 0;
  int ad = 0;
  int ap = 0;
  int ar = 0;
  int mr = 0;
  double as = 0;
  int cdr = 0;
  int iar = 0;
  double iarP = 0;
  int imr = 0;
  double imrP = 0;
  int ls = 0;
  int sv = 0;
  int cc = 0;
  double ccd = 0;
  int ms = 0;
  int num = 0;
  int fightValue = 0;

 private:
  engine::Texture* pictureTexture(const char* prefix) const;

  int _skinId = 0;
};
