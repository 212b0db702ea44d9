#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/FontFaces.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/TextStyle.h"

typedef struct _cairo cairo_t;

namespace engine {

// A piece of text in one colour.
struct TextRun {
  std::string text;
  Rgb colour;
};

// One laid-out line: its characters (valid UTF-8 each) with their colours and advances.
struct TextLine {
  struct Char {
    std::string utf8;
    Rgb colour;
    double advance = 0;
    int face = 0;  // a FontFaces::Face
  };
  std::vector<Char> chars;
  double width = 0;  // the sum of the advances
  std::string text() const;
};

// Where and how a block of text goes: in a box of node space (y up), lines wrapped at wrapWidth (0: never),
// aligned inside the box.
struct TextBox {
  Size box;
  float fontSize = 12;
  float wrapWidth = 0;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

// Text through Cairo with the packaged font (characters it lacks in the fallback font, FontFaces): lays out,
// measures and draws runs of coloured text. Lines are 1.25 sizes high, as the engine's text metrics make them;
// "\n" breaks; wrapping breaks at spaces and around wide (CJK) characters, never inside a word, so a word longer
// than the width runs over. Every call sets its own font and size: callers save and restore Cairo's state
// around each node, which takes both away.
class TextPainter {
 public:
  static constexpr const char* kFontFamily = FontFaces::kPackagedFamily;
  // Sizes outside (0, kMaxFontSize] draw nothing.
  static constexpr float kMaxFontSize = 512;

  explicit TextPainter(cairo_t* cr) : _cr(cr) {}
  std::vector<TextLine> layout(const std::vector<TextRun>& runs, float fontSize, float wrapWidth);
  // The ink width of a laid-out line, as Cairo measures its glyphs.
  double inkWidth(const TextLine& line, float fontSize);
  // Draws in node space (y up) with the given alpha (0-1).
  void draw(const std::vector<TextRun>& runs, const TextBox& box, double alpha);

  // The runs of a markup label: its spans with their colour tags read (#RRGGBB, RRGGBB, 0xRRGGBB, "r,g,b" or
  // a colour name); a tag that reads as none takes the label's colour.
  static std::vector<TextRun> markupRuns(const std::vector<MarkupSpan>& spans, const Rgb& labelColour);
  static bool parseColour(const std::string& text, Rgb& out);
  static bool usableSize(float fontSize);
  // Frees Cairo's and fontconfig's caches at exit (registered once, by the first text drawn).
  static void releaseAtExit();

 private:
  void useFont(int face, float fontSize);
  double advanceOf(const std::string& utf8, int face, float fontSize);
  cairo_t* _cr;
  float _cachedSize = -1;
  std::map<std::pair<int, std::string>, double> _advances;  // by face and character, at _cachedSize
};

}  // namespace engine
