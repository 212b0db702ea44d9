/*
 * Reads the zone's global parameters from JSON and answers card questions from them. Plain
 * integers and switches go through key tables, rates are scaled while reading, and the rarity
 * factors are found under keys put together from word lists. createByJson returns a separate
 * record and leaves the shared one alone, so new values reach users of shared() only once they are
 * assigned to it. The getters then work on whatever the record holds, which is zeros before a
 * load.
 */
#include "data/WorldParPrototype.h"

#include <json/value.h>

#include "data/ReadJsonValue.h"

namespace {

// Pairs a JSON key with the bool member it sets, for the switch loop in createByJson.
struct BoolKey {
  const char* key;
  bool WorldParPrototype::*member;
};

// Integers: missing (or of another type) reads 0, whether the key is read plainly or with a default.
const IntKey<WorldParPrototype> kIntKeys[] = {
    {"maxPkpoint", &WorldParPrototype::maxPkpoint},
    {"maxEnergy", &WorldParPrototype::maxEnergy},
    {"energyregen", &WorldParPrototype::energyregen},
    {"pkpointregen", &WorldParPrototype::pkpointregen},
    {"buyenergyprice", &WorldParPrototype::buyenergyprice},
    {"buyenergyregen", &WorldParPrototype::buyenergyregen},
    {"buypkpointprice", &WorldParPrototype::buypkpointprice},
    {"buypkpointregen", &WorldParPrototype::buypkpointregen},
    {"maxequiplv", &WorldParPrototype::maxequiplv},
    {"maxgreencardlv", &WorldParPrototype::maxgreencardlv},
    {"maxbluecardlv", &WorldParPrototype::maxbluecardlv},
    {"maxpurplecardlv", &WorldParPrototype::maxpurplecardlv},
    {"maxgoldencardlv", &WorldParPrototype::maxgoldencardlv},
    {"maxspecialcardlv", &WorldParPrototype::maxspecialcardlv},
    {"maxviplv", &WorldParPrototype::maxviplv},
    {"maxdailyscore", &WorldParPrototype::maxdailyscore},
    {"consumefortop", &WorldParPrototype::consumefortop},
    {"cardlvpar", &WorldParPrototype::cardlvpar},
    {"topnpcrange", &WorldParPrototype::topnpcrange},
    {"maxcdr", &WorldParPrototype::maxcdr},
    {"bosswarminrolelv", &WorldParPrototype::bosswarminrolelv},
    {"bosswaraddtimes", &WorldParPrototype::bosswaraddtimes},
    {"bosswaraddprice", &WorldParPrototype::bosswaraddprice},
    {"bosswaradditem", &WorldParPrototype::bosswaradditem},
    {"bosswaraddeffect", &WorldParPrototype::bosswaraddeffect},
    {"bosswaradditemnumber", &WorldParPrototype::bosswaradditemnumber},
    {"friendwatchprice", &WorldParPrototype::friendwatchprice},
    {"friendwatchitem", &WorldParPrototype::friendwatchitem},
    {"friendspktimes", &WorldParPrototype::friendspktimes},
    {"maxfriends", &WorldParPrototype::maxfriends},
    {"universalid", &WorldParPrototype::universalid},
    {"universalnum1", &WorldParPrototype::universalnum1},
    {"universalnum2", &WorldParPrototype::universalnum2},
    {"universalnum3", &WorldParPrototype::universalnum3},
    {"minpklv", &WorldParPrototype::minpklv},
    {"chatitem", &WorldParPrototype::chatitem},
    {"chatitemnumber", &WorldParPrototype::chatitemnumber},
    {"gachadiscount", &WorldParPrototype::gachadiscount},
    {"servergachaprice", &WorldParPrototype::servergachaprice},
    {"servergachapriceby10", &WorldParPrototype::servergachapriceby10},
    {"towerrefreetimes", &WorldParPrototype::towerrefreetimes},
    {"towerreprice", &WorldParPrototype::towerreprice},
    {"towergboxminstar", &WorldParPrototype::towergboxminstar},
    {"towersboxminstar", &WorldParPrototype::towersboxminstar},
};

// Switches: on when the number is greater than 0.
const BoolKey kSwitchKeys[] = {
    {"assess", &WorldParPrototype::assess},
    {"redeemcode", &WorldParPrototype::redeemcode},
    {"newsweb", &WorldParPrototype::newsweb},
    {"facebook", &WorldParPrototype::facebook},
};

// The order matters: createByJson turns position r into rarity r + 1, so "green" at 0 becomes 1
// and "golden" at 3 becomes 4.
const char* const kRarityWords[] = {"green", "blue", "purple", "golden"};
// These texts are both the ends of the JSON keys and part of the map key, so calcAttrPercentage
// finds a factor only under the same spelling.
const char* const kFactorAttributes[] = {"cc", "cdr", "ls", "sv"};

// Reads as double and narrows to float; a missing key gives 0.
float readFloat(const char* key, const Json::Value& json) { return static_cast<float>(readJsonValue(key, json, 0.0)); }

}  // namespace

// Callers get a reference to the same object each time, so assigning a new record changes what
// earlier holders of the reference see.
WorldParPrototype& WorldParPrototype::shared() {
  static WorldParPrototype instance;
  return instance;
}

// The energy and refund windows are not read here. The result carries them at their unset date, so
// assigning it over a filled record resets them, and they have to be filled after that.
WorldParPrototype WorldParPrototype::createByJson(const Json::Value& json) {
  WorldParPrototype p;
  readIntKeys(p, json, kIntKeys);
  // Read as a double, so 0.5 also switches on; 0, a negative number or a missing key switches off.
  for (const BoolKey& k : kSwitchKeys) p.*k.member = readJsonValue(k.key, json, 0.0) > 0;
  p.cardUpgradeArg = readFloat("cardUpgradeArg", json);
  // A percentage in the file becomes a factor: 50 is stored as 0.5. The two rates below follow the
  // same rule.
  p.itemsale = readFloat("itemsale", json) / 100;
  p.equipsale = readFloat("equipsale", json) / 100;
  p.equiplvsale = readFloat("equiplvsale", json) / 100;
  for (int r = 0; r < 4; ++r) {
    for (const char* attr : kFactorAttributes) {
      std::string word = kRarityWords[r];
      int base = readJsonValue((word + "base" + attr).c_str(), json, 0);
      int lvpar = readJsonValue((word + "lvpar" + attr).c_str(), json, 0);
      // For r = 0 and "cc" the keys are "greenbasecc" and "greenlvparcc", stored under rarity 1
      // and "cc". Missing keys still make an entry, with 0 for the absent number.
      p.rarityFactors[{static_cast<ERarity::Enum>(r + 1), attr}] = {base, lvpar};
    }
  }
  return p;
}

// The -1 keeps an unknown rarity apart from a limit of 0, which a known rarity has before the
// parameters are loaded.
int WorldParPrototype::getCardMaxLv(ERarity::Enum rarity) const {
  switch (rarity) {
    case ERarity::Green:
      return maxgreencardlv;
    case ERarity::Blue:
      return maxbluecardlv;
    case ERarity::Purple:
      return maxpurplecardlv;
    case ERarity::Golden:
      return maxgoldencardlv;
    case ERarity::Special:
      return maxspecialcardlv;
    default:
      return -1;
  }
}

// Golden and special cards take the default branch and cost 0.
int WorldParPrototype::getAdvCrystaConsume(ERarity::Enum rarity) const {
  switch (rarity) {
    case ERarity::Green:
      return universalnum1;
    case ERarity::Blue:
      return universalnum2;
    case ERarity::Purple:
      return universalnum3;
    default:
      return 0;
  }
}

// With base 100 and lvpar 50, a value of 100 gives 50 * 100 / 200 = 25, and a value of 300 gives
// 37.5; for a positive base the result nears lvpar as the value grows but does not reach it.
// Special rarity has no factors, so it gives 0.
float WorldParPrototype::calcAttrPercentage(ERarity::Enum rarity, const std::string& attr, int value) const {
  auto it = rarityFactors.find({rarity, attr});
  if (it == rarityFactors.end()) return 0;
  float sum = static_cast<float>(value) + static_cast<float>(it->second.first);
  // Happens for value 0 with base 0, as when the base key is missing; the division below would
  // then give NaN.
  if (sum == 0) return 0;
  // Multiplying as floats keeps the fraction and avoids int overflow for large values.
  return static_cast<float>(it->second.second) * static_cast<float>(value) / sum;
}
