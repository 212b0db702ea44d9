/*
 * Turns the entries of a JSON list into activity-bar objects. init() reads the file, looks up each
 * entry's id in a table of makers and appends the new object to _things in file order. The raw
 * pointers kept there belong to the manager, and clear() deletes them when it is destroyed.
 */
#include "shop/ThingsManager.h"

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>

#include "base/JsonFiles.h"
#include "engine/base/Log.h"
#include "shop/ArenaRewardThing.h"
#include "shop/BushActivityThing.h"
#include "shop/CombatRankThing.h"
#include "shop/ConsumptionRefundThing.h"
#include "shop/DailyRewardThing.h"
#include "shop/DungeonThing.h"
#include "shop/FirstPayBonusThing.h"
#include "shop/FirstPayX3Thing.h"
#include "shop/LevelCompetitionThing.h"
#include "shop/LuckyRollerThing.h"
#include "shop/MOTDThing.h"
#include "shop/MilepostThing.h"
#include "shop/MonthlyCardThing.h"
#include "shop/OfferWallTapjoy.h"
#include "shop/RankCompetitionThing.h"
#include "shop/RedBagActivityThing.h"
#include "shop/RestoreEnergyThing.h"
#include "shop/TapjoyOfferwall.h"
#include "shop/TimeLimitingAchievementThing.h"
#include "shop/TwistedFateThing.h"

namespace {

using Maker = std::function<std::unique_ptr<Thing>()>;

template <class T>
Maker maker() {
  // The lambda yields a unique_ptr to the concrete class, which converts to one to Thing; that
  // lets a single map hold makers of unrelated kinds.
  return [] { return std::make_unique<T>(); };
}

const std::map<int, Maker>& makers() {
  // Built on the first call and kept until the program ends. The key is the class's own kType, so
  // a new kind needs its header and one row here.
  static const std::map<int, Maker> table = {
      {MilepostThing::kType, maker<MilepostThing>()},
      {MOTDThing::kType, maker<MOTDThing>()},
      {FirstPayBonusThing::kType, maker<FirstPayBonusThing>()},
      {FirstPayX3Thing::kType, maker<FirstPayX3Thing>()},
      {MonthlyCardThing::kType, maker<MonthlyCardThing>()},
      {DailyRewardThing::kType, maker<DailyRewardThing>()},
      {ArenaRewardThing::kType, maker<ArenaRewardThing>()},
      {RedBagActivityThing::kType, maker<RedBagActivityThing>()},
      {RankCompetitionThing::kType, maker<RankCompetitionThing>()},
      {LevelCompetitionThing::kType, maker<LevelCompetitionThing>()},
      {TimeLimitingAchievementThing::kType, maker<TimeLimitingAchievementThing>()},
      {ConsumptionRefundThing::kType, maker<ConsumptionRefundThing>()},
      {TwistedFateThing::kType, maker<TwistedFateThing>()},
      {RestoreEnergyThing::kType, maker<RestoreEnergyThing>()},
      {BushActivityThing::kType, maker<BushActivityThing>()},
      {DungeonThing::kType, maker<DungeonThing>()},
      {CombatRankThing::kType, maker<CombatRankThing>()},
      {LuckyRollerThing::kType, maker<LuckyRollerThing>()},
      {TapjoyOfferwall::kType, maker<TapjoyOfferwall>()},
  };
  return table;
}

}  // namespace

ThingsManager::~ThingsManager() { clear(); }

void ThingsManager::clear() {
  // Deleting through the base pointer reaches the concrete class because Thing's destructor is
  // virtual.
  for (Thing* thing : _things) delete thing;
  _things.clear();
}

// Appends without clearing first, so call it once per manager: a second run would add the things
// again.
void ThingsManager::init() {
  Json::Value list;
  if (!loadJsonFile(kFile, list) || !list.isArray()) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "%s: missing or not an array; no activity things", kFile);
    return;
  }
  for (const Json::Value& entry : list) {
    // The object test comes first because looking up a key is valid just on an object or a null
    // value in jsoncpp; a missing id reads as null and fails isInt().
    if (!entry.isObject() || !entry["id"].isInt()) continue;
    int id = entry["id"].asInt();
    auto it = makers().find(id);
    if (it == makers().end()) continue;
    // Tested while loading: if the wall becomes enabled later, item 101 does not appear by itself.
    if (id == TapjoyOfferwall::kType && !OfferWallTapjoy::shared()->enable()) continue;
    std::unique_ptr<Thing> thing = it->second();
    // A missing or non-string image still yields a thing, with an empty name for both images.
    const Json::Value& image = entry["button_normal"];
    std::string name = image.isString() ? image.asString() : std::string();
    thing->setImages(name, name);
    // Ownership passes to _things here; from now on clear() is what deletes the object.
    _things.push_back(thing.release());
  }
}
