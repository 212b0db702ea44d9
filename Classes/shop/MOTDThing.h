#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the message of the day: on the bar while the news page is on (kind 2).
class MOTDThing : public RuledThing<2> {};
