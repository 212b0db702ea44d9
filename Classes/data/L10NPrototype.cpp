#include "data/L10NPrototype.h"

#include <cstring>
#include <utility>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"
#include "data/Singleton.h"

namespace {

// The first member of the row named name (of its length), when it is a text; null otherwise, as a reader of
// one member finds it. The rows hold two members, so one pass finds both.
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

void assignText(std::string& out, const rapidjson::Value& text) { out.assign(text.GetString(), text.GetStringLength()); }

}  // namespace

void L10NPrototype::loadFromJson(const rapidjson::Value& document) {
  // The entries of the table being replaced are refilled with the new texts instead of being freed and made
  // again: a reload of tens of thousands of texts then allocates next to nothing. Those left over go at the end.
  Strings previous;
  previous.swap(_strings);
  if (!document.IsObject()) return;
  _strings.reserve(document.MemberCount());
  Strings::node_type spare;
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    const TextMembers row = textMembers(it->value);
    if (!row.key || !row.text) {
      logSkippedRow("L10NPrototype", std::string(it->name.GetString(), it->name.GetStringLength()),
                    "\"stringId\" or \"zh\" missing or not a text");
      continue;
    }
    if (spare.empty() && !previous.empty()) spare = previous.extract(previous.begin());
    if (spare.empty()) {
      std::string key(row.key->GetString(), row.key->GetStringLength());
      assignText(_strings[std::move(key)], *row.text);
      continue;
    }
    assignText(spare.key(), *row.key);
    assignText(spare.mapped(), *row.text);
    auto inserted = _strings.insert(std::move(spare));
    // A later row of the same key wins; the entry it did not need serves the next row.
    if (!inserted.inserted) {
      assignText(inserted.position->second, *row.text);
      spare = std::move(inserted.node);
    }
  }
}

bool L10NPrototype::hasString(const std::string& key) const { return _strings.count(key) != 0; }

const std::string& L10NPrototype::getString(const std::string& key) const {
  auto it = _strings.find(key);
  return it == _strings.end() ? key : it->second;
}

std::string localizedString(const std::string& key) { return Singleton<L10NPrototype>::getSingleton()->getString(key); }
