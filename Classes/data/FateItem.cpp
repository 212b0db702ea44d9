/*
 * Parses one fate of a hero: its list of conditions, then its type, then the effect that the type
 * gives meaning to. Bad effect data does not reject the fate.
 */
#include "data/FateItem.h"

#include <rapidjson/document.h>

#include "base/StringUtil.h"
#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"

namespace {

// An element that gives just a cardId becomes a type 1 condition with minimum rarity 0.
FateItemActivation readActivation(const rapidjson::Value& json) {
  FateItemActivation a;
  a.cardId = readJsonValue("cardId", json, 0);
  a.type = readJsonValue("type", json, 1);
  a.param = readJsonValue("param", json, 0);
  return a;
}

// The one key "effect" is decoded differently per type, so the type must be known first. Any type
// but 1 to 3 gives an empty effect.
FateItemEffect readEffect(int type, const rapidjson::Value& json) {
  FateItemEffect effect;
  if (type == 1) {
    std::vector<std::string> parts = split(readJsonValue("effect", json, std::string()), ",");
    // "at_AD,at_AP" fills first and second; any other number of parts leaves both empty.
    if (parts.size() == 2) {
      effect.first = parts[0];
      effect.second = parts[1];
    } else {
      engine::Log::write(engine::LogLevel::Warn, "game", "Effect size wrong!");
    }
  } else if (type == 2) {
    effect.third = readJsonValue("effect", json, std::string());
  } else if (type == 3) {
    effect.value = decimalValue(readJsonValue("effect", json, std::string("1")));
  }
  return effect;
}

}  // namespace

FateItem FateItem::createByJson(const rapidjson::Value& json) {
  FateItem fate;
  if (const rapidjson::Value* actives = readJsonArray("actives", json)) {
    fate.actives.reserve(actives->Size());
    for (const auto& element : actives->GetArray()) fate.actives.push_back(readActivation(element));
  }
  // Read as text and then converted, unlike a condition's type; a missing key means type 1.
  fate.type = decimalValue(readJsonValue("type", json, std::string("1")));
  fate.effect = readEffect(fate.type, json);
  fate.par = readJsonValue("par", json, std::string());
  fate.index = readJsonValue("index", json, 0);
  return fate;
}

bool FateItem::isPartener(int heroId) const {
  for (const FateItemActivation& a : actives) {
    // Integer division drops the last two digits, so hero 12305 matches cardId 123.
    if (heroId / 100 == a.cardId) return true;
  }
  return false;
}
