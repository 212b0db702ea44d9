#pragma once

#include <string>

#include "engine/base/Geometry.h"

// Display text of an equipment or hero attribute value: a percentage, two decimals or a whole number by
// the attribute's name. Also logged.
std::string formatEquipAttributeValue(std::string name, float value);
// The tile step of "Left", "Right", "Up" or "Down" (rows grow downwards); (0, 0) for anything else.
engine::Point directionToDelta(std::string direction);
// Design points to inches on this device's screen.
float convertDistanceFromPointToInch(float points);
