#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the arena-rank competition: on the bar while its activity is open (kind 9).
class RankCompetitionThing : public RuledThing<9> {};
