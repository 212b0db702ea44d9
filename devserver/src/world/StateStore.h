#pragma once

#include <json/value.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devserver::world {

// The state folder: JSON files written atomically (temporary file, fsync, rename); a file that cannot be read
// back is moved aside so the seed takes its place. An empty folder path persists nothing.
class StateStore {
 public:
  explicit StateStore(std::filesystem::path dir) : _dir(std::move(dir)) {}

  bool enabled() const { return !_dir.empty(); }
  // The parsed file; nothing when it is absent, and nothing with `problem` set when it is corrupt (it is then
  // moved aside).
  std::optional<Json::Value> read(const std::string& relative, std::string* problem);
  // Moves a file aside under "<name>.corrupt-<n>".
  void moveAside(const std::string& relative);
  // False with the reason when the file could not be written; the previous content then stays.
  bool write(const std::string& relative, const Json::Value& value, std::string* error);
  // The base names of the "*.json" files of a subfolder.
  std::vector<std::string> list(const std::string& folder) const;

 private:
  std::filesystem::path _dir;
};

}  // namespace devserver::world
