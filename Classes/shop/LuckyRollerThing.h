#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the lucky roller, always on (kind 18).
class LuckyRollerThing : public RuledThing<18> {};
