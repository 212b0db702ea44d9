#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the first-purchase offers: on the bar while an offer is left (kind 4).
class FirstPayX3Thing : public RuledThing<4> {};
