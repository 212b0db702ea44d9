/*
 * Turns one JSON row into a map record in three passes: integers through a key table, the two
 * required texts, then the members whose names start with the drop icon prefix. Name and
 * description hold localisation keys, looked up afresh on each call.
 */
#include "data/MapPrototype.h"

#include <cstring>

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

namespace {

const IntKey<MapPrototype> kKeys[] = {
    {"iD", &MapPrototype::id},
    {"type", &MapPrototype::type},
    {"regionID", &MapPrototype::regionID},
    {"pre_level", &MapPrototype::pre_level},
    {"prelv2", &MapPrototype::prelv2},
    {"consume", &MapPrototype::consume},
    {"dailyRule", &MapPrototype::dailyRule},
    {"dailyfinish", &MapPrototype::dailyfinish},
    {"lvRule", &MapPrototype::lvRule},
};

}  // namespace

std::optional<MapPrototype> MapPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("MapPrototype", json)) return std::nullopt;
  MapPrototype p;
  readIntKeys(p, json, kKeys);
  // The id is read before this because the text reader is handed it along with the row.
  if (!readRowTexts("MapPrototype", p.id, json, {{"levelname", &p.levelname}, {"levelDescribe", &p.levelDescribe}})) {
    return std::nullopt;
  }
  static const char kPrefix[] = "dropIcon";
  for (const auto& m : json.GetObject()) {
    // The size less 1 leaves out the terminating zero, so 8 characters are compared and
    // "dropIcon3" matches.
    if (std::strncmp(m.name.GetString(), kPrefix, sizeof kPrefix - 1) != 0) continue;
    // A drop icon that is not a text shows nothing.
    if (!m.value.IsString()) continue;
    std::string icon(m.value.GetString(), m.value.GetStringLength());
    if (!icon.empty() && icon != "0") p.dropIcons.push_back(icon);
  }
  return p;
}

std::string MapPrototype::getLocalizedName() const { return localizedString(levelname); }

std::string MapPrototype::getLocalizedDesc() const { return localizedString(levelDescribe); }
