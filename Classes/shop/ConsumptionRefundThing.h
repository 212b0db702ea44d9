#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the consumption refund: on the bar strictly inside its windows (kind 12).
class ConsumptionRefundThing : public RuledThing<12> {};
