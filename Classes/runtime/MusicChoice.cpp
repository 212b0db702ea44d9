/*
 * Chooses music in two steps: listFor maps the entered scene to a list inside the table, then pick
 * takes one file name from it by a number the caller supplies. JSON types are checked along the
 * way, so a missing or mistyped entry gives null or an empty string.
 */
#include "runtime/MusicChoice.h"

#include <string>

#include "runtime/SceneIds.h"

namespace {

// The result points into the object, so it must not outlive it.
const Json::Value* arrayMember(const Json::Value& object, const char* key) {
  if (!object.isObject()) return nullptr;
  const Json::Value* v = object.find(key, key + std::char_traits<char>::length(key));
  return v && v->isArray() ? v : nullptr;
}

// A per-region list of an object member, else its "default" list.
const Json::Value* regionList(const Json::Value& table, const char* key, int region) {
  if (!table.isObject()) return nullptr;
  // A missing key yields a null value here, which arrayMember turns down. For region 3 the key "3"
  // is tried before "default".
  const Json::Value& byRegion = table[key];
  std::string regionKey = std::to_string(region);
  if (const Json::Value* list = arrayMember(byRegion, regionKey.c_str())) return list;
  return arrayMember(byRegion, "default");
}

}  // namespace

const Json::Value* MusicChoice::listFor(const Json::Value& table, int newId, int leftId, int region) {
  switch (newId) {
    case kSceneExplore:
      return regionList(table, "onEnterMap", region);
    case kSceneLogin:
      return arrayMember(table, "onEnterLogin");
    case kSceneWorldMap:
    case kSceneRegion:
      return arrayMember(table, "onEnterMapUI");
    case kSceneBattle:
      if (leftId == kSceneExplore) return regionList(table, "onEnterBattle", region);
      return arrayMember(table, "onEnterPvpBattle");
    case kSceneDungeonMap:
    case kSceneDungeonBoss:
      return arrayMember(table, "onEnterBossUI");
    default:
      return arrayMember(table, "default");
  }
}

std::string MusicChoice::pick(const Json::Value& list, long r) {
  if (!list.isArray() || list.empty() || r < 0) return std::string();
  // With 3 elements, r = 7 takes index 1. A negative r is refused above because % would keep its
  // sign.
  const Json::Value& element = list[static_cast<Json::ArrayIndex>(r % static_cast<long>(list.size()))];
  if (!element.isObject()) return std::string();
  const Json::Value& file = element["file_name"];
  return file.isString() ? file.asString() : std::string();
}
