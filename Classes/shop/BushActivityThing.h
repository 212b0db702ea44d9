#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the grass exploration: glows while its activity is open (kind 15).
class BushActivityThing : public RuledThing<15> {};
