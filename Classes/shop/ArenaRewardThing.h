#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the arena reward: on the bar while it can be claimed (kind 7).
class ArenaRewardThing : public RuledThing<7> {};
