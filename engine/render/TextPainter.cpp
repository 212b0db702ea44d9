/*
 * Lays out runs of coloured text as lines of single characters and shows them through Cairo.
 * layout cleans each character, picks its face, measures it and wraps; draw starts from that
 * layout, places the lines in a box and emits them in stretches of one colour and face. Alignment
 * and pen positions use the same per-character advances, which are cached for one font size at a
 * time. The colour parser stands apart and turns markup spans into runs.
 */
#include "engine/render/TextPainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/render/ImageCache.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The lead byte carries the length and the top bits, each further byte six more: U+20AC becomes E2
// 82 AC. Nothing here rejects surrogates or values past U+10FFFF, so layout passes each code point
// through drawable first.
std::string encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// A code point Cairo can be handed: malformed bytes and surrogates become U+FFFD, controls a space.
char32_t drawable(char32_t c) {
  if (c == 0xFFFD || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
  // NUL is among these: left in, it would end the C string handed to Cairo and cut off the rest of
  // its stretch.
  if (c < 0x20 || c == 0x7F) return U' ';
  return c;
}

bool isWide(char32_t c) { return c >= 0x1100; }

const struct {
  const char* name;
  Rgb colour;
} kNamedColours[] = {
    {"red", {255, 0, 0}},       {"green", {0, 255, 0}},    {"blue", {0, 0, 255}},     {"yellow", {255, 255, 0}},
    {"white", {255, 255, 255}}, {"black", {0, 0, 0}},      {"orange", {255, 165, 0}}, {"purple", {160, 32, 240}},
    {"gray", {128, 128, 128}},  {"grey", {128, 128, 128}}, {"cyan", {0, 255, 255}},   {"magenta", {255, 0, 255}},
};

}  // namespace

std::string TextLine::text() const {
  std::string out;
  for (const Char& c : chars) out += c.utf8;
  return out;
}

bool TextPainter::usableSize(float fontSize) {
  return std::isfinite(fontSize) && fontSize > 0 && fontSize <= kMaxFontSize;
}

void TextPainter::releaseAtExit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Cairo and fontconfig keep their font caches until told otherwise; leak checks would count them.
  std::atexit([] {
    // Order matters: Cairo's static data may be reset once no Cairo object is alive, so the
    // engine's own caches go first, and fontconfig closes after Cairo has let go of it.
    ImageCache::shared().clear();
    FontFaces::shared().release();
    cairo_debug_reset_static_data();
    FcFini();
  });
}

void TextPainter::useFont(int face, float fontSize) {
  releaseAtExit();
  cairo_set_font_face(_cr, FontFaces::shared().face(static_cast<FontFaces::Face>(face)));
  cairo_set_font_size(_cr, fontSize);
}

double TextPainter::advanceOf(const std::string& utf8, int face, float fontSize) {
  // The key leaves the size out, so advances of another size must go before the lookup.
  // Alternating between two sizes measures everything anew.
  if (fontSize != _cachedSize) {
    _advances.clear();
    _cachedSize = fontSize;
  }
  auto key = std::make_pair(face, utf8);
  auto it = _advances.find(key);
  if (it != _advances.end()) return it->second;
  useFont(face, fontSize);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, utf8.c_str(), &e);
  return _advances[key] = std::isfinite(e.x_advance) ? e.x_advance : 0;
}

std::vector<TextLine> TextPainter::layout(const std::vector<TextRun>& runs, float fontSize, float wrapWidth) {
  std::vector<TextLine> lines(1);
  // An unusable size gives no lines, which is how draw knows to stop; empty text still gives one
  // empty line.
  if (!usableSize(fontSize)) return {};
  const FontFaces& faces = FontFaces::shared();
  // Where the current line may last break (after a space or a wide character): the index of the first character
  // of the next line; 0 for nowhere.
  std::size_t breakAt = 0;
  for (const TextRun& run : runs) {
    for (const std::string& raw : utf8::characters(run.text)) {
      char32_t c = utf8::codePoint(raw);
      if (c == U'\n') {
        lines.emplace_back();
        breakAt = 0;
        continue;
      }
      char32_t shown = drawable(c);
      TextLine::Char ch{encode(shown), run.colour, 0, faces.faceFor(shown)};
      ch.advance = advanceOf(ch.utf8, ch.face, fontSize);
      TextLine* line = &lines.back();
      // A word too long for the width stays whole and runs over, so a check can see it.
      std::size_t cut = c == U' ' || isWide(c) ? line->chars.size() : breakAt;
      // With cut at 0 there is no place to break and the line grows past the width. Example:
      // advances of 10, width 50, text "ab cdef". After "ab cd" the line is 50 wide and breakAt is
      // 3; "e" would make 60, so "cd" moves down, the first line loses its trailing space and is
      // 20 wide, and "e" joins "cd".
      if (wrapWidth > 0 && cut > 0 && line->width + ch.advance > wrapWidth) {
        TextLine next;
        next.chars.assign(line->chars.begin() + static_cast<std::ptrdiff_t>(cut), line->chars.end());
        line->chars.resize(cut);
        while (!line->chars.empty() && line->chars.back().utf8 == " ") line->chars.pop_back();
        line->width = 0;
        for (const auto& k : line->chars) line->width += k.advance;
        for (const auto& k : next.chars) next.width += k.advance;
        lines.push_back(std::move(next));
        // push_back may move the lines in memory, so the pointer is taken again.
        line = &lines.back();
        breakAt = 0;
        if (ch.utf8 == " " && line->chars.empty()) continue;  // no line starts with the space it broke at
      }
      line->chars.push_back(ch);
      line->width += ch.advance;
      if (ch.utf8 == " " || isWide(c)) breakAt = line->chars.size();
    }
  }
  return lines;
}

double TextPainter::inkWidth(const TextLine& line, float fontSize) {
  if (line.chars.empty() || !usableSize(fontSize)) return 0;
  // Each stretch of one face measured on its own, from where the advances before it put it.
  double x = 0, right = 0;
  std::size_t from = 0;
  while (from < line.chars.size()) {
    std::size_t to = from;
    std::string text;
    double width = 0;
    for (; to < line.chars.size() && line.chars[to].face == line.chars[from].face; ++to) {
      text += line.chars[to].utf8;
      width += line.chars[to].advance;
    }
    useFont(line.chars[from].face, fontSize);
    cairo_text_extents_t e;
    cairo_text_extents(_cr, text.c_str(), &e);
    // Bearing and width count from the start of the stretch: after 20 of advances, a bearing of 1
    // and a width of 8 end the ink at 29. A later stretch need not reach further right, hence the
    // maximum.
    if (std::isfinite(e.x_bearing) && std::isfinite(e.width)) right = std::max(right, x + e.x_bearing + e.width);
    x += width;
    from = to;
  }
  return std::max(right, 0.0);
}

void TextPainter::draw(const std::vector<TextRun>& runs, const TextBox& box, double alpha) {
  std::vector<TextLine> lines = layout(runs, box.fontSize, box.wrapWidth);
  if (lines.empty()) return;
  // The packaged face sets one baseline for the whole block, so a character from the fallback face
  // does not shift its line.
  useFont(FontFaces::Packaged, box.fontSize);
  cairo_font_extents_t fe;
  cairo_font_extents(_cr, &fe);
  const double lineHeight = TextMetrics::lineHeight(box.fontSize);
  const double total = lineHeight * static_cast<double>(lines.size());
  double top = 0;  // from the box's top edge, downwards
  if (box.vAlign == VAlign::Center) top = (box.box.height - total) / 2;
  if (box.vAlign == VAlign::Bottom) top = box.box.height - total;
  // Ascent and descent are centred in the line height: at size 12 a line is 15 high, and an ascent
  // of 11 with a descent of 3 puts the baseline 11.5 below the line's top.
  const double baseline = (lineHeight - (fe.ascent + fe.descent)) / 2 + fe.ascent;

  cairo_save(_cr);
  // Text runs downwards from the box's top-left corner.
  cairo_translate(_cr, 0, box.box.height);
  // Node space has y up, which would show glyphs upside down; the flip sets them upright and makes
  // y grow downwards, as top and baseline count.
  cairo_scale(_cr, 1, -1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    double x = 0;
    if (box.hAlign == HAlign::Center) x = (box.box.width - line.width) / 2;
    if (box.hAlign == HAlign::Right) x = box.box.width - line.width;
    double y = top + lineHeight * static_cast<double>(i) + baseline;
    // One call per stretch of one colour and face.
    std::size_t from = 0;
    while (from < line.chars.size()) {
      std::size_t to = from;
      std::string text;
      double width = 0;
      while (to < line.chars.size() && line.chars[to].colour == line.chars[from].colour &&
             line.chars[to].face == line.chars[from].face) {
        text += line.chars[to].utf8;
        width += line.chars[to].advance;
        ++to;
      }
      const Rgb& c = line.chars[from].colour;
      useFont(line.chars[from].face, box.fontSize);
      cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
      cairo_move_to(_cr, x, y);
      cairo_show_text(_cr, text.c_str());
      // The pen follows the layout's advances, not Cairo's current point, so the stretches fill
      // the same width that the alignment used.
      x += width;
      from = to;
    }
  }
  cairo_restore(_cr);
}

// Tries a name, then "r,g,b", then six hex digits, with whitespace dropped and case ignored. out
// is written on success alone, so a caller's default survives a failed read.
bool TextPainter::parseColour(const std::string& text, Rgb& out) {
  std::string s;
  for (char ch : text)
    if (!std::isspace(static_cast<unsigned char>(ch)))
      s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& named : kNamedColours)
    if (s == named.name) {
      out = named.colour;
      return true;
    }
  if (s.find(',') != std::string::npos) {
    int parts[3];
    std::size_t at = 0;
    for (int n = 0; n < 3; ++n) {
      std::size_t end = s.find(',', at);
      // A comma must follow the first two parts and none the third: "1,2" fails at its second
      // part, "1,2,3,4" at its third.
      if ((end == std::string::npos) != (n == 2)) return false;
      std::string part = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
      parts[n] = std::atoi(part.c_str());
      if (parts[n] > 255) return false;
      at = end + 1;
    }
    out = Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
              static_cast<std::uint8_t>(parts[2])};
    return true;
  }
  if (s.rfind("0x", 0) == 0) s.erase(0, 2);
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
  // The casts keep the low eight bits: for ffa500, v >> 8 is ffa5 and leaves a5.
  out = Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return true;
}

std::vector<TextRun> TextPainter::markupRuns(const std::vector<MarkupSpan>& spans, const Rgb& labelColour) {
  std::vector<TextRun> runs;
  for (const MarkupSpan& span : spans) {
    Rgb c = labelColour;
    if (!span.color.empty() && !parseColour(span.color, c)) c = labelColour;
    runs.push_back({span.text, c});
  }
  return runs;
}

}  // namespace engine
