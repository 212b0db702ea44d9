#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// How the headless engine sizes text, so layouts and tests see stable sizes: a code point below U+1100
// advances half the font size, any other a whole one; a line is 1.25 sizes high; "\n" breaks; with a wrap
// width a character that would pass it starts a new line (a line holds at least one).
class TextMetrics {
 public:
  static float advance(char32_t codePoint, float size);
  static float lineHeight(float size) { return 1.25f * size; }
  // The lines of the text after breaking and wrapping (wrapWidth <= 0: no wrapping).
  static std::vector<std::string> lines(const std::string& text, float size, float wrapWidth);
  // (fixed width or widest line, fixed height or lines × line height); a zero dimension is not fixed and
  // a positive width also wraps. Empty text measures 0 × 0 unless fixed.
  static Size measure(const std::string& text, float size, const Size& dimensions = Size::Zero);
  static float lineWidth(const std::string& line, float size);
};

}  // namespace engine
