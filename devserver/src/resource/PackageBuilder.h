#pragma once

#include <map>
#include <string>

namespace devserver::resource {

// The resource package: a zip archive of the package entries, built in memory with deflate, entries in name
// order and one fixed time, so the same content always gives the same bytes (and version).
class PackageBuilder {
 public:
  // Throws std::runtime_error when the archive cannot be made.
  static std::string build(const std::map<std::string, std::string>& entries);
  // The version file's text: the first 12 hexadecimal digits of the archive's SHA-256.
  static std::string version(const std::string& archive);
};

}  // namespace devserver::resource
