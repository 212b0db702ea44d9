#pragma once

#include <string>

// One Facebook friend as the activity reports it.
struct FBFriendResult {
  std::string token;    // what "facebook_invite" takes; never logged
  std::string name;     // display name
  std::string picture;  // picture address
};
