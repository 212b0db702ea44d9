#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the combat-power rankings, always on (kind 17).
class CombatRankThing : public RuledThing<17> {};
