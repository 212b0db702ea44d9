#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the Tapjoy offer wall, always on while the wall is enabled (kind 101).
class TapjoyOfferwall : public RuledThing<101> {};
