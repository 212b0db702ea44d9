/*
 * Turns loosely typed script values into values the battle can use. The member readers at the end
 * give a default for a missing or mistyped member, so the functions above them check ranges but
 * not types. Ids select how a skin name is cut into picture and sound names, sites become
 * zero-based slots, and fate text becomes a list of numbers. Nothing is kept between calls except
 * the constant fallback values.
 */
#include "battle/BattleScript.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"

namespace battle_script {

EHeroLifeStatus::Enum lifeStatusOf(int curHP) {
  if (curHP > 0) return EHeroLifeStatus::Alive;
  if (curHP == 0) return EHeroLifeStatus::Dead;
  // The earlier tests leave only negatives here: -1 and -2 give Soul, -3 gives None.
  if (curHP >= -2) return EHeroLifeStatus::Soul;
  return EHeroLifeStatus::None;
}

std::string tail(const std::string& text, std::size_t n) { return text.size() > n ? text.substr(n) : std::string(); }

bool isHeroId(int id) { return id >= 500000 && id <= 599999; }

bool isSkinnedNpcId(int id) { return id >= 680001 && id <= 699999; }

std::string avatarName(int id, const std::string& skinName) {
  return isHeroId(id) || isSkinnedNpcId(id) ? "Card_" + skinName + ".png" : std::string();
}

std::string orderIconName(int id, const std::string& skinName) {
  // A hero's skin name is always cut, a skinned NPC's only at exactly 7 characters: "abcde12"
  // gives "Icon_12.png", while an NPC's "abcde123" stays whole.
  if (isHeroId(id) || (isSkinnedNpcId(id) && skinName.size() == 7)) return "Icon_" + tail(skinName, 5) + ".png";
  return "Icon_" + skinName + ".png";
}

std::string killIconName(int id, const std::string& skinName) {
  // Unlike orderIconName, this cuts a skinned NPC's name whatever its length.
  if (isHeroId(id) || isSkinnedNpcId(id)) return "Icon_" + tail(skinName, 5) + ".png";
  return "Icon_" + skinName + ".png";
}

std::string eyeName(const std::string& skinName) { return "Eye_" + tail(skinName, 5) + ".png"; }

std::string soundKey(int id, const std::string& skinName) {
  return isHeroId(id) || isSkinnedNpcId(id) ? tail(skinName, 3) : std::string();
}

bool isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

bool isWin(const Json::Value& script) { return winState(script) == 1; }

int winState(const Json::Value& script) { return intOf(script, "isWin"); }

int slotOfSite(int site) { return site >= 1 && site <= kSites ? site - 1 : -1; }

int slotOf(const Json::Value& entry, const char* key) { return slotOfSite(intOf(entry, key)); }

int hitCount(const Json::Value& step) {
  int hits = intOf(step, "actNum");
  // A missing "actNum" reads as 0 and so still plays one hit.
  if (hits < 1) return 1;
  if (hits > kMaxHits) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "actNum %d above %d: playing %d hits", hits, kMaxHits,
                      kMaxHits);
    return kMaxHits;
  }
  return hits;
}

std::vector<int> fateIndices(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  // A trailing comma leaves start equal to the size, which is still valid for substr; the empty
  // piece is skipped and the loop breaks.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!piece.empty()) {
      // strtol sets errno on overflow but never clears it, so an old error would reject a good
      // piece. With the end check, "1,x,3" gives 1 and 3.
      errno = 0;
      char* end = nullptr;
      long v = std::strtol(piece.c_str(), &end, 10);
      if (end && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX) out.push_back(static_cast<int>(v));
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

int intOf(const Json::Value& object, const char* key) { return readJsonValue(key, object, 0); }

float floatOf(const Json::Value& object, const char* key) {
  return static_cast<float>(readJsonValue(key, object, 0.0));
}

bool boolOf(const Json::Value& object, const char* key) {
  // JsonCpp fails on a key lookup in an array or a plain value, so the type is tested first.
  if (!object.isObject()) return false;
  const Json::Value& v = object[key];
  if (v.isBool()) return v.asBool();
  return v.isNumeric() && v.asDouble() != 0;
}

std::string textOf(const Json::Value& object, const char* key) { return readJsonValue(key, object, std::string()); }

const Json::Value& arrayOf(const Json::Value& object, const char* key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json::Value empty(Json::arrayValue);
  if (!object.isObject()) return empty;
  const Json::Value& v = object[key];
  return v.isArray() ? v : empty;
}

std::vector<int> intsOf(const Json::Value& object, const char* key) {
  std::vector<int> out;
  for (const Json::Value& v : arrayOf(object, key)) {
    int id = 0;
    if (jsonToInt(v, id)) out.push_back(id);
  }
  return out;
}

const Json::Value& stepOf(const Json::Value& record) {
  static const Json::Value null;
  if (!record.isArray() || record.empty() || !record[0].isObject()) return null;
  return record[0];
}

}  // namespace battle_script
