#include "data/L10NPrototype.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"
#include "data/Singleton.h"

namespace {

// A row's first "stringId" and first "zh" member, each only when it is a text, as the reader of one member finds
// them: one pass over the row's two members finds both.
struct TextMembers {
  const rapidjson::Value* key = nullptr;
  const rapidjson::Value* text = nullptr;
};

TextMembers textMembers(const rapidjson::Value& row) {
  TextMembers found;
  if (!row.IsObject()) return found;
  bool keySeen = false;
  bool textSeen = false;
  for (auto it = row.MemberBegin(); it != row.MemberEnd() && !(keySeen && textSeen); ++it) {
    const char* name = it->name.GetString();
    const rapidjson::SizeType length = it->name.GetStringLength();
    if (!keySeen && length == 8 && std::memcmp(name, "stringId", 8) == 0) {
      keySeen = true;
      if (it->value.IsString()) found.key = &it->value;
    } else if (!textSeen && length == 2 && std::memcmp(name, "zh", 2) == 0) {
      textSeen = true;
      if (it->value.IsString()) found.text = &it->value;
    }
  }
  return found;
}

void assignText(std::string& out, const rapidjson::Value& text) {
  out.assign(text.GetString(), text.GetStringLength());
}

}  // namespace

void L10NPrototype::loadFromJson(const rapidjson::Value& document) {
  if (!document.IsObject()) {
    _strings.clear();
    return;
  }
  // A reload mostly brings the keys the table has: their entries take the new texts in place, and only the
  // entries this load did not mark are removed at the end, instead of tens of thousands being freed and made.
  const std::uint64_t load = ++_loads;
  std::size_t marked = 0;
  // Short bucket chains: each look-up of tens of thousands reaches memory the cache does not hold.
  _strings.max_load_factor(0.5f);
  _strings.reserve(document.MemberCount());
  std::string key;
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    const TextMembers row = textMembers(it->value);
    if (!row.key || !row.text) {
      logSkippedRow("L10NPrototype", std::string(it->name.GetString(), it->name.GetStringLength()),
                    "\"stringId\" or \"zh\" missing or not a text");
      continue;
    }
    assignText(key, *row.key);
    Entry& entry = _strings[key];
    assignText(entry.text, *row.text);  // a later row of the same key wins
    if (entry.load != load) {
      entry.load = load;
      ++marked;
    }
  }
  if (marked == _strings.size()) return;
  for (auto it = _strings.begin(); it != _strings.end();)
    it = it->second.load == load ? std::next(it) : _strings.erase(it);
}

bool L10NPrototype::hasString(const std::string& key) const { return _strings.count(key) != 0; }

const std::string& L10NPrototype::getString(const std::string& key) const {
  auto it = _strings.find(key);
  return it == _strings.end() ? key : it->second.text;
}

std::string localizedString(const std::string& key) { return Singleton<L10NPrototype>::getSingleton()->getString(key); }
