#pragma once

#include <json/value.h>

#include <string>
#include <vector>

// A read-only view over a copy of another player's record as the server describes an opponent. Every accessor
// gives its neutral value on a null or partial record.
class RobPlayer : public Json::Value {
 public:
  RobPlayer() = default;
  explicit RobPlayer(const Json::Value& record) : Json::Value(record) {}

  int getRoleId() const;
  int getLevel() const;
  int getServerId() const;
  int getArenaRank() const;
  // "roleName", prefixed with "<serverId>区 " for a player of another zone.
  std::string getRoleName() const;
  // "Icon_<first five characters>.png" per "cards" member, in sorted member order; "" for a name that is not
  // plain.
  std::vector<std::string> getIconNames() const;
  // The rarity of each "cards" member, in the order of the icon names.
  std::vector<int> getRarities() const;

 private:
  int intMember(const char* key) const;
};
