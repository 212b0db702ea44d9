#include "data/L10NPrototype.h"

#include <utility>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"
#include "data/Singleton.h"

void L10NPrototype::loadFromJson(const rapidjson::Value& document) {
  _strings.clear();
  if (!document.IsObject()) return;
  _strings.reserve(document.MemberCount());
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    std::string key;
    std::string text;
    if (!readJsonText("stringId", it->value, key) || !readJsonText("zh", it->value, text)) {
      logSkippedRow("L10NPrototype", std::string(it->name.GetString(), it->name.GetStringLength()),
                    "\"stringId\" or \"zh\" missing or not a text");
      continue;
    }
    _strings[std::move(key)] = std::move(text);
  }
}

bool L10NPrototype::hasString(const std::string& key) const { return _strings.count(key) != 0; }

const std::string& L10NPrototype::getString(const std::string& key) const {
  auto it = _strings.find(key);
  return it == _strings.end() ? key : it->second;
}

std::string localizedString(const std::string& key) { return Singleton<L10NPrototype>::getSingleton()->getString(key); }
