/*
 * Splits text into lines by adding up character advances, then derives a box from the widest line
 * and the line count; measure() relies on lines(), and both widths come from advance().
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

float TextMetrics::advance(char32_t codePoint, float size) { return codePoint < 0x1100 ? 0.5f * size : size; }

float TextMetrics::lineWidth(const std::string& line, float size) {
  float w = 0;
  for (const auto& ch : utf8::characters(line)) w += advance(utf8::codePoint(ch), size);
  return w;
}

// At size 10 with wrapWidth 12, "abc" reaches 5, then 10; "c" would make 15, so the lines are "ab"
// and "c". A trailing "\n" leaves an empty last line, which still counts towards the height.
std::vector<std::string> TextMetrics::lines(const std::string& text, float size, float wrapWidth) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::string line;
  float width = 0;
  bool lineHasChar = false;
  for (const auto& ch : utf8::characters(text)) {
    if (ch == "\n") {
      out.push_back(line);
      line.clear();
      width = 0;
      lineHasChar = false;
      continue;
    }
    float adv = advance(utf8::codePoint(ch), size);
    // Without lineHasChar, a character wider than wrapWidth would push an empty line before
    // itself.
    if (wrapWidth > 0 && lineHasChar && width + adv > wrapWidth) {
      out.push_back(line);
      line.clear();
      width = 0;
    }
    line += ch;
    width += adv;
    lineHasChar = true;
  }
  out.push_back(line);
  return out;
}

Size TextMetrics::measure(const std::string& text, float size, const Size& dimensions) {
  auto all = lines(text, size, dimensions.width);
  float widest = 0;
  for (const auto& l : all) widest = std::max(widest, lineWidth(l, size));
  float height = static_cast<float>(all.size()) * lineHeight(size);
  return Size(dimensions.width > 0 ? dimensions.width : widest, dimensions.height > 0 ? dimensions.height : height);
}

}  // namespace engine
