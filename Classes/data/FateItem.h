#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/FateItemActivation.h"
#include "data/FateItemEffect.h"

// One fate of a hero: its conditions and its effect.
class FateItem {
 public:
  // Reads one element of a fate row's "fates" array; data errors go to the log and leave parts empty.
  static FateItem createByJson(const rapidjson::Value& json);

  // True when the hero id's type (id / 100) is named by one of the conditions.
  bool isPartener(int heroId) const;

  std::vector<FateItemActivation> actives;
  int type = 1;  // effect kind 1, 2 or 3
  FateItemEffect effect;
  std::string par;
  int index = 0;  // the fate's number, used by names and look-ups
};
