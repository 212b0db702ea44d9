#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the monthly card: glows while today's bonus of a valid card is due (kind 5).
class MonthlyCardThing : public RuledThing<5> {};
