#pragma once

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver::rules {

// Relations between roles and what they carry: follows (two roles that follow each other are friends), the
// message rows the social side delivers (one id counter for the server), friendly fights by the day, and the
// player search. The demo world's own roles and the relations of its seeded roles come from rules/social.json:
// {"fightsPerDay", "fightReason", "roles": [{"roleId", "player", "zone"?}], "links": [{"seed", "role",
// "friends"?, "request"?, "messages"?: [texts]}]}.
class SocialRules {
 public:
  static constexpr int kBadRequest = 1;
  static constexpr int kNoSuchPlayer = 100;
  static constexpr int kNotFriends = 101;
  static constexpr int kFoughtToday = 102;
  static constexpr int kNoFightsLeft = 103;
  static constexpr int kText = 0;
  static constexpr int kRequest = 1;
  static constexpr int kUnfriended = 2;

  // Makes the demo world's roles that do not exist yet; throws std::runtime_error naming what is wrong with
  // rules/social.json.
  explicit SocialRules(World& world);

  // Puts the relations rules/social.json gives the role's seed in place, once.
  void prepare(PlayerState& role);

  bool follows(const PlayerState& a, std::int64_t b) const { return a.follows.count(b) != 0; }
  bool mutual(const PlayerState& a, std::int64_t b);
  // The row of `other` as `self` sees it: status 3 friends, 2 one side follows the other, 0 neither.
  Json::Value playerRow(const PlayerState& self, std::int64_t other);
  // Self's friends and the roles it follows alone.
  Json::Value relationRows(const PlayerState& self);
  // Friendly fights left today (a new server day starts with the full count).
  int fightsLeft(PlayerState& role);
  std::int64_t dailyValue() const { return _world.today(); }

  // A new message row from one role to another, queued until the recipient acknowledges it.
  Json::Value deliver(PlayerState& to, const PlayerState& from, int type, const std::string& text);
  // Drops the acknowledged ids from the role's queue; anything else in the list is skipped.
  void acknowledge(PlayerState& role, const Json::Value& ids);

  // Self follows the target; false when it already did.
  bool follow(PlayerState& self, PlayerState& target);
  // Ends the relation both ways; false when there was none.
  bool unfollow(PlayerState& self, PlayerState& other);
  // Declines the requester's follow and drops its waiting request; false when there was none.
  bool unfan(PlayerState& self, PlayerState& requester);
  // One friendly fight spent on the friend: nothing, with the code, when refused; else the battle script.
  std::optional<Json::Value> fight(PlayerState& self, PlayerState& friendRole, int* code, std::string* why);

  struct Search {
    std::optional<std::string> name;  // a name prefix
    std::optional<int> level;
    int offset = 0;
    int count = 5;
  };
  // The roles of self's zone but self that match, by role id, from the offset, at most count; the status of
  // each row is 3 friends, 1 followed by self, 0 otherwise.
  Json::Value search(const PlayerState& self, const Search& query);

  void touch(PlayerState& role);

 private:
  const Json::Value& rules() const { return _world.rule("social"); }
  void seedRoles();

  World& _world;
  std::int64_t _lastMessageId = 0;
};

}  // namespace devserver::rules
