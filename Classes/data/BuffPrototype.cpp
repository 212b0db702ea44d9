/*
 * Reads buff rows and preloads the effect layouts they name.
 */
#include "data/BuffPrototype.h"

#include <set>

#include <rapidjson/document.h>

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

std::optional<BuffPrototype> BuffPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("BuffPrototype", json)) return std::nullopt;
  BuffPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.buffeffect = readJsonValue("buffeffect", json, std::string());
  return p;
}

void BuffPrototype::dump() {
  static std::set<std::string> loaded;  // effect layouts already read in this process
  for (auto it = DBTableBase<BuffPrototype, int>::begin(); it != DBTableBase<BuffPrototype, int>::end(); ++it) {
    const std::string& effect = it->second.buffeffect;
    // Buffs that share an effect load it once. The name is recorded before the load, so a layout
    // that fails is not tried again by a later call.
    if (effect.empty() || !loaded.insert(effect).second) continue;
    // The returned node is not kept; the call is made for the reading alone.
    loadCCB("CCBPublish/Effect/" + effect + ".ccbi");
  }
}
