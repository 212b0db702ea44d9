#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the world boss: glows while the event has opened and today's window runs (kind 16).
class DungeonThing : public RuledThing<16> {};
