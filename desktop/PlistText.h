#pragma once

#include <string>

#include "engine/services/PlistValue.h"

namespace desktop {

// A property-list document for a value, as the engine's configuration reader reads it back.
std::string plistText(const engine::PlistValue& value);

}  // namespace desktop
