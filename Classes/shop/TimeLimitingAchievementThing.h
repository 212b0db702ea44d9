#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the time-limited achievements: on the bar up to and including their end second (kind 11).
class TimeLimitingAchievementThing : public RuledThing<11> {};
