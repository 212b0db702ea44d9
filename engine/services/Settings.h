#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <json/value.h>

namespace engine {

// The key-value store that survives a restart: kept in memory, written as one JSON object to the writable
// folder's "settings.json" on flush(). Keys are any UTF-8 text; those beginning "engine." are the engine's.
// A value stored as another type reads as the default. Thread-safe.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";
  // A settings file larger than this counts as corrupt.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  static Settings& shared();

  bool getBool(const std::string& key, bool def = false) const;
  int getInt(const std::string& key, int def = 0) const;
  std::int64_t getInt64(const std::string& key, std::int64_t def = 0) const;
  // Whole numbers read as doubles too.
  double getDouble(const std::string& key, double def = 0) const;
  std::string getString(const std::string& key, const std::string& def = {}) const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setInt64(const std::string& key, std::int64_t value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  bool has(const std::string& key) const;
  void remove(const std::string& key);

  // Writes every value (temporary file + rename); false when there is no writable folder or the write fails.
  bool flush();
  // Forgets what was not flushed and reads the file of the current writable folder again, as a restart
  // would. A corrupt file is logged, kept beside as "settings.json.bad" and read as empty.
  void reloadFromDisk();
  // Empty while no writable folder is set.
  std::string filePath() const;

 private:
  Settings() = default;
  const Json::Value& value(const std::string& key) const;  // caller holds _mutex
  void set(const std::string& key, Json::Value value);
  void loadLocked() const;

  mutable std::mutex _mutex;
  mutable bool _loaded = false;
  mutable std::string _path;
  mutable Json::Value _values{Json::objectValue};
};

}  // namespace engine
