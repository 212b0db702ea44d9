#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of twisted fate: glows while today's free turn is left (kind 13).
class TwistedFateThing : public RuledThing<13> {};
