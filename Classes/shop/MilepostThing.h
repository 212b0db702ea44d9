#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the mileposts: on the bar until every milepost is open (kind 1).
class MilepostThing : public RuledThing<1> {};
