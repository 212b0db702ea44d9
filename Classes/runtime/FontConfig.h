#pragma once

#include <string>

// The fonts of layout texts per language: the language comes from the configuration ("language", default "cn")
// and is read once, on first need. Main thread only.
class FontConfig {
 public:
  static std::string& getLanguage();
  // The font to use for a layout's font name in the current language; the name itself when the table has no
  // entry for it.
  static std::string getFontName(std::string font);
};
