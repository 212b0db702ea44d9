#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/PlistValue.h"

namespace engine {

// The application's configuration ("config.plist"): a property list with a dictionary root, read once at
// start-up. Main thread only.
class AppConfig {
 public:
  static AppConfig& shared();

  // Replaces the configuration with the file found through the search path. A missing or unreadable file,
  // or one without a dictionary root, leaves it empty (logged) and returns false.
  bool load(const std::string& name);
  // Forgets the loaded configuration: every key reads its default, as before the first load.
  void clear();

  std::string getString(const std::string& key, const std::string& def = {}) const;
  // An integer, a real (truncated), or a string holding a whole decimal number; else def.
  int getInt(const std::string& key, int def = 0) const;
  // A boolean, or a number (non-zero is true); else def.
  bool getBool(const std::string& key, bool def = false) const;
  bool has(const std::string& key) const;
  // Sorted.
  std::vector<std::string> keys() const;
  // Logs the keys, never the values: the file may hold addresses and client secrets.
  void describe() const;

 private:
  AppConfig() = default;
  std::string _name;
  PlistValue _root;
};

}  // namespace engine
