/*
 * Swaps the font named in a layout for the one of the current language through a two-level table
 * that is built on first use.
 */
#include "runtime/FontConfig.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/services/AppConfig.h"

namespace {

// Layout font -> language -> font.
const std::map<std::string, std::map<std::string, std::string>>& fontTable() {
  static const std::map<std::string, std::map<std::string, std::string>> table = {
      {"Font/FZHei-B01S.ttf", {{"cn", "Font/FZHei-B01S.ttf"}, {"th", "Helvetica"}}},
      {"Font/FZZongYi-M05S.ttf", {{"cn", "Font/FZZongYi-M05S.ttf"}, {"th", "Helvetica"}}},
  };
  return table;
}

}  // namespace

std::string& FontConfig::getLanguage() {
  static std::string language;
  // Empty text stands for not read yet.
  if (language.empty()) {
    language = engine::AppConfig::shared().getString("language", "cn");
    engine::Log::logf(engine::LogLevel::Info, "game", "==========>language %s", language.c_str());
  }
  return language;
}

std::string FontConfig::getFontName(std::string font) {
  auto byFont = fontTable().find(font);
  if (byFont == fontTable().end()) return font;
  auto byLanguage = byFont->second.find(getLanguage());
  // For "th" the first font gives "Helvetica"; a language without an entry, such as "en", keeps
  // the layout's name.
  return byLanguage == byFont->second.end() ? font : byLanguage->second;
}
