/*
 * Answers what a card shows and how far it can grow by looking up static rows with its ids. The
 * hero row leads to the skill, and the skin id leads to the names and pictures. Nothing is cached
 * in the card, so a changed skin or reloaded table shows at the next call. Most look-ups bear a
 * missing row by giving null, empty text or a default.
 */
#include "data/Card.h"

#include <algorithm>

#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "data/SkinBag.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/Textures.h"

namespace {

const char* const kDefaultName = "DEFAULT LOCALIZED STRING";

const NpcPrototype* npcRow(int id) { return DBTableBase<NpcPrototype, int>::findByID(id); }

const SkillPrototype* skillRow(int id) { return DBTableBase<SkillPrototype, int>::findByID(id); }

}  // namespace

const Card& Card::Null() {
  // One object for the whole process, so references to it stay valid after the container that
  // returned them is gone.
  static const Card null;
  return null;
}

int Card::getMaxLevel() const {
  const WorldParPrototype& w = WorldParPrototype::shared();
  switch (rarity) {
    case ERarity::Green:
      return w.maxgreencardlv;
    case ERarity::Blue:
      return w.maxbluecardlv;
    case ERarity::Purple:
      return w.maxpurplecardlv;
    case ERarity::Golden:
      return w.maxgoldencardlv;
    case ERarity::Special:
      return w.maxspecialcardlv;
    default:
      // With a cap of 0, isMaxLevel() is true for a card of any level from 0 up.
      return 0;
  }
}

float Card::calcAttrPercentage(const std::string& attr, int value) const {
  return WorldParPrototype::shared().calcAttrPercentage(static_cast<ERarity::Enum>(rarity), attr, value);
}

float Card::calcCDRPercentage() const {
  // Of the four percentages, only this one is capped here.
  return std::min(calcAttrPercentage("cdr", cdr), static_cast<float>(WorldParPrototype::shared().maxcdr));
}

const HeroPrototype* Card::getPrototype() const { return DBTableBase<HeroPrototype, int>::findByID(cardId); }

int Card::getSkillID() const {
  const HeroPrototype* row = getPrototype();
  // The 0 is passed on to the skill table by the icon, name and description getters, which then
  // find a skill only if a row 0 exists.
  return row ? row->skill02ID : 0;
}

engine::Texture* Card::getSkillIconTexture() const {
  const SkillPrototype* skill = skillRow(getSkillID());
  return skill ? skill->getIconTexture() : nullptr;
}

std::string Card::getSkillName() const {
  std::string name;
  if (const SkillPrototype* skill = skillRow(getSkillID())) skill->getName(name);
  return name;
}

std::string Card::getSkillDescription() const {
  const SkillPrototype* skill = skillRow(getSkillID());
  return skill ? skill->getDescription() : std::string();
}

int Card::getSkinID() const {
  // A skin set on the card wins over the other sources; setting 0 or less returns to them. For
  // example, card 512304 without its own skin is a hero (512304 / 100000 = 5) and asks the skin
  // bag for type 5123.
  if (_skinId > 0) return _skinId;
  if (isHero()) return SkinBag::Self()->curEquipID(getCardTypeID());
  if (isNpc()) {
    if (const NpcPrototype* npc = npcRow(cardId)) return npc->skinId;
  }
  return -1;
}

const HeroSkinPrototype* Card::getSkinPrototype() const {
  return DBTableBase<HeroSkinPrototype, int>::findByID(getSkinID());
}

std::string Card::getName() const {
  const HeroSkinPrototype* skin = getSkinPrototype();
  // The text key is built from the id of the skin, not of the card, so cards wearing the same skin
  // share a name.
  return skin ? localizedString("cardname" + std::to_string(skin->getId())) : kDefaultName;
}

std::string Card::getTitleName() const {
  const HeroSkinPrototype* skin = getSkinPrototype();
  return skin ? localizedString("skinname" + std::to_string(skin->getId())) : kDefaultName;
}

engine::Texture* Card::getSmallIconTexture() const {
  if (isHero()) {
    const HeroSkinPrototype* skin = getSkinPrototype();
    return skin ? skin->getIconTexture() : nullptr;
  }
  // An NPC's icon comes from its own row, so a skin set with setSkinID() changes its name but not
  // this picture.
  if (isNpc()) {
    const NpcPrototype* npc = npcRow(cardId);
    return npc ? npc->getIconTexture() : nullptr;
  }
  return nullptr;
}

engine::Texture* Card::getBigIconTexture() const {
  if (isHero()) {
    const HeroSkinPrototype* skin = getSkinPrototype();
    return skin ? skin->getAvatarTexture(static_cast<ERarity::Enum>(rarity)) : nullptr;
  }
  if (isNpc()) {
    const NpcPrototype* npc = npcRow(cardId);
    // Uses the rarity of the NPC row, whereas the hero branch uses the rarity of the card itself.
    return npc ? npc->getAvatarTexture(npc->getRarity()) : nullptr;
  }
  return nullptr;
}

engine::Texture* Card::getEyeIconTexture() const { return pictureTexture("Eye_"); }

engine::Texture* Card::getDialogIconTexture() const { return pictureTexture("Dialog_"); }

engine::Texture* Card::pictureTexture(const char* prefix) const {
  const HeroSkinPrototype* skin = getSkinPrototype();
  if (!skin) return nullptr;
  // With prefix "Eye_", skin name "abc" and rarity 3 this asks for "Eye_abc03.png". The zero is
  // fixed text, not padding.
  return engine::Textures::shared().add(prefix + skin->skinName + "0" + std::to_string(rarity) + ".png");
}
