/*
 * Treats everything after the first marker as the lookup key, so "Lv @string\abc" looks up "abc".
 */
#include "runtime/LayoutText.h"

#include "data/L10NPrototype.h"

std::string localizedLayoutText(const std::string& text) {
  static const std::string kMarker = "@string\\";
  std::size_t at = text.find(kMarker);
  if (at == std::string::npos) return text;
  return localizedString(text.substr(at + kMarker.size()));
}
