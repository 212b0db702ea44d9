#pragma once

#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

// The handbook pages' ways to get a hero or piece: for k = 1 to 4 the decimal texts "dropway<k>" and
// "value<k>" (absent: 0); a pair is kept only when its way is not 0.
std::vector<std::pair<int, int>> readDropWays(const rapidjson::Value& json);
