#pragma once

#include <string>

#include "engine/services/PlistValue.h"

namespace engine {

// A property-list document for a value, as PlistValue::parse reads it back (the host's and the tests'
// configuration files).
std::string plistText(const PlistValue& value);

}  // namespace engine
