#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the level competition: on the bar while its activity is open (kind 10).
class LevelCompetitionThing : public RuledThing<10> {};
