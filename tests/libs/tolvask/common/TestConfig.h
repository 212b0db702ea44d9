#pragma once

#include <map>
#include <string>

namespace tolvask_testing {

// Writes a "config.plist" of string members into the folder, makes the folder the resource root and loads
// the file as the application's configuration.
void loadTestConfig(const std::string& folder, const std::map<std::string, std::string>& strings);

}  // namespace tolvask_testing
