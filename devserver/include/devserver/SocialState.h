#pragma once

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// A role's social bookkeeping beside the roles it follows (PlayerState::follows): its social version, its
// friendly fights, the messages it has not acknowledged yet and the demo world's seeded relations.
struct SocialState {
  std::int64_t version = 0;    // "social_version": raised by every change of the role's relations
  int fightsLeft = 0;          // friendly fights left on fightsDay
  std::int64_t fightsDay = 0;  // the server day fightsLeft counts; another day starts with the full count
  std::map<std::int64_t, std::int64_t> fightDays;  // friend -> server day of the last friendly fight
  std::vector<Json::Value> inbox;                  // message rows not acknowledged yet, in arrival order
  std::int64_t lastMessageId = 0;  // the highest id of a message sent to the role (ids never go below it)
  std::int64_t loginMs = 0;        // server time of the role's last social sync
  bool seeded = false;             // the demo world's relations of the role's seed are in place

  // From the stored form (absent: the defaults); nothing, with the reason, for a bad shape.
  static std::optional<SocialState> fromJson(const Json::Value& json, std::string* error);
  Json::Value toJson() const;
};

}  // namespace devserver
