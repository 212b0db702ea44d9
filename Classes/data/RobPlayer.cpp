/*
 * Reads an opponent's JSON record field by field, checking types before use so that a partial
 * record gives 0, an empty text or an empty list. The number getters share intMember. The icon and
 * rarity lists both walk "cards" by its sorted member names, so entry i of one belongs to entry i
 * of the other.
 */
#include "data/RobPlayer.h"

#include "base/AssetNames.h"

namespace {

constexpr std::size_t kIconKeyLength = 5;

}  // namespace

int RobPlayer::intMember(const char* key) const {
  // JsonCpp refuses a key lookup on a value that is neither an object nor null, so the type comes
  // first.
  if (!isObject()) return 0;
  const Json::Value& v = (*this)[key];
  return v.isInt() ? v.asInt() : 0;
}

int RobPlayer::getRoleId() const { return intMember("roleId"); }

int RobPlayer::getLevel() const { return intMember("level"); }

int RobPlayer::getServerId() const { return intMember("serverId"); }

int RobPlayer::getArenaRank() const { return intMember("arenaRank"); }

std::string RobPlayer::getRoleName() const {
  std::string name;
  if (isObject() && (*this)["roleName"].isString()) name = (*this)["roleName"].asString();
  int server = getServerId();
  // Server 3 and name "Ann" give "3区 Ann"; a missing server reads as 0 and leaves the name bare.
  return server != 0 ? std::to_string(server) + "区 " + name : name;
}

std::vector<std::string> RobPlayer::getIconNames() const {
  std::vector<std::string> names;
  if (!isObject() || !(*this)["cards"].isObject()) return names;
  for (const std::string& key : (*this)["cards"].getMemberNames())
    names.push_back(asset_names::fileName("Icon_", key.substr(0, kIconKeyLength), ".png", "opponent hero icon"));
  return names;
}

std::vector<int> RobPlayer::getRarities() const {
  std::vector<int> rarities;
  if (!isObject() || !(*this)["cards"].isObject()) return rarities;
  const Json::Value& cards = (*this)["cards"];
  for (const std::string& key : cards.getMemberNames()) rarities.push_back(cards[key].isInt() ? cards[key].asInt() : 0);
  return rarities;
}
