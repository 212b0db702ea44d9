#pragma once

#include <map>
#include <string>
#include <utility>

#include <json/forwards.h>

#include "base/DateTime.h"
#include "data/ERarity.h"

// The zone's global parameters, one public member per key of its world-parameter file.
class WorldParPrototype {
 public:
  WorldParPrototype() = default;
  WorldParPrototype(const WorldParPrototype&) = default;
  WorldParPrototype& operator=(const WorldParPrototype&) = default;
  virtual ~WorldParPrototype() = default;

  // The one process-wide record, at its starting values until the loader assigns a zone's.
  static WorldParPrototype& shared();
  // A fresh record read from the world-parameter object; members it lacks keep their starting values.
  static WorldParPrototype createByJson(const Json::Value& json);

  // Highest card level of the rarity; -1 for a value outside 1 to 5.
  int getCardMaxLv(ERarity::Enum rarity) const;
  // Advancement crystals a card of the rarity costs; 0 outside 1 to 3.
  int getAdvCrystaConsume(ERarity::Enum rarity) const;
  // lvpar * value / (value + base) of the rarity factor pair; 0 when the sum is 0.
  float calcAttrPercentage(ERarity::Enum rarity, const std::string& attr, int value) const;

  int maxPkpoint = 0;
  int maxEnergy = 0;
  int energyregen = 0;
  int pkpointregen = 0;
  int buyenergyprice = 0;
  int buyenergyregen = 0;
  int buypkpointprice = 0;
  int buypkpointregen = 0;
  int maxequiplv = 0;
  int maxgreencardlv = 0;
  int maxbluecardlv = 0;
  int maxpurplecardlv = 0;
  int maxgoldencardlv = 0;
  int maxspecialcardlv = 0;
  int maxviplv = 0;
  int maxdailyscore = 0;
  int consumefortop = 0;
  int cardlvpar = 0;
  int topnpcrange = 0;
  int maxcdr = 0;
  int bosswarminrolelv = 0;
  int bosswaraddtimes = 0;
  int bosswaraddprice = 0;
  int bosswaradditem = 0;
  int bosswaraddeffect = 0;
  int bosswaradditemnumber = 0;
  int friendwatchprice = 0;
  int friendwatchitem = 0;
  int friendspktimes = 0;

  int maxfriends = 0;
  int universalid = 0;
  int universalnum1 = 0;
  int universalnum2 = 0;
  int universalnum3 = 0;
  int minpklv = 0;
  int chatitem = 0;
  int chatitemnumber = 0;
  int gachadiscount = 0;
  int servergachaprice = 0;
  int servergachapriceby10 = 0;
  int towerrefreetimes = 0;
  int towerreprice = 0;
  int towergboxminstar = 0;
  int towersboxminstar = 0;

  bool assess = false;
  bool redeemcode = false;
  bool newsweb = false;
  bool facebook = false;

  float cardUpgradeArg = 0;
  // Sale rates: the file's percentages divided by 100.
  float itemsale = 0;
  float equipsale = 0;
  float equiplvsale = 0;

  // (rarity, attribute "cc"/"cdr"/"ls"/"sv") -> (base, lvpar), for green to golden.
  std::map<std::pair<ERarity::Enum, std::string>, std::pair<int, int>> rarityFactors;

  // The three daily energy-recovery windows (times of day on 1 January 1999) and the energy each gives;
  // the loader fills them.
  DateTime energyOpenTime1 = unsetWindow();
  DateTime energyCloseTime1 = unsetWindow();
  DateTime energyOpenTime2 = unsetWindow();
  DateTime energyCloseTime2 = unsetWindow();
  DateTime energyOpenTime3 = unsetWindow();
  DateTime energyCloseTime3 = unsetWindow();
  int energyRegen1 = 0;
  int energyRegen2 = 0;
  int energyRegen3 = 0;

  // The consumption-refund windows; the loader fills them from the activity rows.
  DateTime refundRechargeBegin = unsetWindow();
  DateTime refundRechargeEnd = unsetWindow();
  DateTime refundReturnBegin = unsetWindow();
  DateTime refundReturnEnd = unsetWindow();

 private:
  // 1 January 1999 00:00:00, the value of every window until it is set.
  static DateTime unsetWindow() { return DateTime(1, 1, 1999); }
};
