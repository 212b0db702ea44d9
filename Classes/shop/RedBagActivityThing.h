#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the red envelope: on the bar while its activity is open (kind 8).
class RedBagActivityThing : public RuledThing<8> {};
