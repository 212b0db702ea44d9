#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Writes a zip archive with the given (name, content) entries, names taken as they are (a name ending in "/"
// is a folder entry). False when the file cannot be written.
bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace testing_support
