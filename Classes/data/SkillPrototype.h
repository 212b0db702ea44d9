#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

namespace engine {
class Texture;
}

// A row of "skill.json": a skill's localisation keys and icon.
class SkillPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<SkillPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  // When the localisation has the name key: out = its text, true. Otherwise out is untouched, false.
  bool getName(std::string& out) const;
  // The localised description (the key itself when missing).
  std::string getDescription() const;
  // The texture-cache image "CCBPublish/Textures/SkillIcon/<icon>.png", or null. Owned by the cache.
  engine::Texture* getIconTexture() const;

  int id = 0;
  bool isNormalSkill = false;    // only when the file's number is exactly 1
  std::string skillname;         // name key; the decimal id when the file has none
  std::string skilldescription;  // description key; the decimal id when the file has none
  std::string skillicon;         // stem of the icon
};
