/*
 * Pins the text measurements that label sizes are built on. An ASCII character advances half the
 * font size and a wide one the full size, while each line is 1.25 times the font size high.
 * Malformed input must keep its bytes.
 */
#include "engine/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

TEST(TextMetrics, MeasuresByCodePointAndLine) {
  struct Case {
    const char* name;
    std::string text;
    float size;
    Size dimensions;
    Size expected;
  };
  // A zero dimension means that side is measured. With \"abcdefgh\" at size 10 in width 22, four
  // characters of 5 fit per line, so two lines give 25 high and the width stays 22. At size 30 in
  // width 10 no character fits, so each takes its own line: 2 x 37.5 = 75.
  const Case cases[] = {
      {"ascii advances half the size", "abcd", 20, Size::Zero, Size(40, 25)},
      {"CJK advances the whole size", "\xe4\xbd\xa0\xe5\xa5\xbd", 20, Size::Zero, Size(40, 25)},
      {"U+1100 is the first whole advance", "\xe1\x84\x80", 10, Size::Zero, Size(10, 12.5f)},
      {"newline breaks, widest line wins", "ab\nabcdef", 10, Size::Zero, Size(30, 25)},
      {"trailing newline adds an empty line", "ab\n", 10, Size::Zero, Size(10, 25)},
      {"empty text is 0 x 0", "", 10, Size::Zero, Size(0, 0)},
      {"fixed width wraps and is the width", "abcdefgh", 10, Size(22, 0), Size(22, 25)},
      {"a line holds at least one character", "\xe4\xbd\xa0\xe5\xa5\xbd", 30, Size(10, 0), Size(10, 75)},
      {"fixed height is kept", "", 10, Size(0, 40), Size(0, 40)},
  };
  for (const auto& c : cases) {
    Size s = TextMetrics::measure(c.text, c.size, c.dimensions);
    EXPECT_FLOAT_EQ(s.width, c.expected.width) << c.name;
    EXPECT_FLOAT_EQ(s.height, c.expected.height) << c.name;
  }
}

TEST(TextMetrics, MalformedUtf8IsMeasuredWithoutLoss) {
  std::string bad = "a\xff\xe4\xbd";  // a stray byte and a cut-short sequence
  // A width of 0 turns wrapping off, so the whole string must come back as one line.
  auto lines = TextMetrics::lines(bad, 10, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], bad);
}

TEST(TextMetrics, LabelsTakeTheirSizeFromTheirText) {
  TextLabel* label = TextLabel::create("hello", "Font/Main.ttf", 20);
  EXPECT_EQ(label->contentSize(), Size(50, 25));
  EXPECT_EQ(label->anchor(), kAnchorCentre);
  label->setText("hi");
  EXPECT_EQ(label->contentSize(), Size(20, 25));
  // Fixed dimensions replace the measured size on both axes.
  label->setDimensions(Size(100, 60));
  EXPECT_EQ(label->contentSize(), Size(100, 60));
  EXPECT_EQ(label->fontName(), "Font/Main.ttf");

  BitmapTextLabel* bitmap = BitmapTextLabel::create("12", "Font/Numbers.fnt");
  // Two characters of 12 make 24, and one line is 24 x 1.25 = 30.
  EXPECT_EQ(bitmap->contentSize(), Size(24, 30)) << "bitmap labels measure at size 24";
  EXPECT_EQ(bitmap->fontFile(), "Font/Numbers.fnt");
}
