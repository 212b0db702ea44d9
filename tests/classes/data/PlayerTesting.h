#pragma once

#include <string>
#include <vector>

#include "data/Card.h"
#include "data/User.h"
#include "tests/classes/data/TableFixture.h"

namespace data_testing {

inline User& user() { return *User::Self(); }

// Merges a reply given as JSON text into the player.
inline void merge(const std::string& text) { user().LoadFromJson(parseJsonCpp(text)); }

inline std::vector<int> idsOf(const std::vector<Card>& cards) {
  std::vector<int> ids;
  for (const Card& c : cards) ids.push_back(c.id);
  return ids;
}

}  // namespace data_testing
