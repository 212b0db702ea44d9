#pragma once

#include <string>

// What the explore screen's source files share: its log tag, its layouts' timeline and its error text.
namespace explore_scene {

inline constexpr const char* kLogTag = "explore";
inline constexpr const char* kDefaultTimeline = "Default Timeline";

// "error19" with the failure's number in brackets.
std::string errorText(int number);

}  // namespace explore_scene
