#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the daily reward: on the bar while it can be claimed (kind 6).
class DailyRewardThing : public RuledThing<6> {};
