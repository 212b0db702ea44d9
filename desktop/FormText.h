#pragma once

#include <string>

namespace desktop {

// Form bodies ("a=1&b=x%20y") as the servlets take them.
std::string formEncode(const std::string& value);
// The decoded value of the first field of that name; empty when absent. "+" is a space.
std::string formField(const std::string& body, const std::string& name);

}  // namespace desktop
