/*
 * Builds a skill row from JSON and resolves its texts and icon only when asked. The row stores
 * localisation keys, not texts, so getName and getDescription look them up at each call.
 */
#include "data/SkillPrototype.h"

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/Singleton.h"
#include "engine/ui/Textures.h"

std::optional<SkillPrototype> SkillPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("SkillPrototype", json)) return std::nullopt;
  SkillPrototype p;
  p.id = readJsonValue("iD", json, 0);
  // Read as a double because an int read would truncate 1.5 to 1 and pass the test.
  p.isNormalSkill = readJsonValue("isNormalSkill", json, 0.0) == 1;
  // Row 42 without a "skillname" gets the key "42", so a lookup always has a key that identifies
  // the row.
  std::string decimalId = std::to_string(p.id);
  p.skillname = readJsonValue("skillname", json, decimalId);
  p.skilldescription = readJsonValue("skilldescription", json, decimalId);
  p.skillicon = readJsonValue("skillicon", json, std::string());
  return p;
}

bool SkillPrototype::getName(std::string& out) const {
  const L10NPrototype* texts = Singleton<L10NPrototype>::getSingleton();
  if (!texts->hasString(skillname)) return false;
  out = texts->getString(skillname);
  return true;
}

std::string SkillPrototype::getDescription() const { return localizedString(skilldescription); }

engine::Texture* SkillPrototype::getIconTexture() const {
  return engine::Textures::shared().add("CCBPublish/Textures/SkillIcon/" + skillicon + ".png");
}
