#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <rapidjson/fwd.h>

// The localised texts by key, reached through Singleton<L10NPrototype>::getSingleton().
class L10NPrototype {
 public:
  // Replaces the whole table from the parsed localisation file: an object whose member values are rows
  // {"stringId", "zh"}; a later row of the same key wins. Anything else leaves the table empty.
  void loadFromJson(const rapidjson::Value& document);
  bool hasString(const std::string& key) const;
  // The text of the key, or the key argument itself when the table lacks it; copy it to keep it.
  const std::string& getString(const std::string& key) const;

 private:
  struct Entry {
    std::string text;
    std::uint64_t load = 0;  // the load that last set it
  };
  std::unordered_map<std::string, Entry> _strings;  // looked up by key only: tens of thousands of texts
  std::uint64_t _loads = 0;
};

// The localised text of key, copied.
std::string localizedString(const std::string& key);
