#pragma once

#include "engine/layout/ActionBinder.h"

// The same action for a menu item's tap (reported with no events) as for a button.
engine::ActionBinder::TapHandler tapHandlerOf(engine::ActionBinder::ButtonHandler button);
