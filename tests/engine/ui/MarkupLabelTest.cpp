/*
 * Checks a label whose text carries colour tags. setText keeps the given string and splits it into
 * spans of text and colour, and the plain text without tags decides the label's size. Whatever
 * does not form a proper pair of tags is shown as it stands instead of being dropped.
 */
#include "engine/ui/MarkupLabel.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MarkupLabel, ParsesColourTagsEscapesAndUnpairedTags) {
  struct Case {
    std::string text;
    std::string plain;
    std::vector<MarkupSpan> spans;
  };
  // Tags nest, so a closing tag returns to the colour outside it: z is "1" again after y was "2".
  // A backslash makes the next bracket or backslash literal. The colour is kept exactly as
  // written, even with '#' and a trailing space, and empty text gives no span at all.
  const Case cases[] = {
      {"plain", "plain", {{"plain", ""}}},
      {"a[color=ff0000]red[/color]b", "aredb", {{"a", ""}, {"red", "ff0000"}, {"b", ""}}},
      {"[color=1]x[color=2]y[/color]z[/color]", "xyz", {{"x", "1"}, {"y", "2"}, {"z", "1"}}},
      {"\\[color=1]lit\\\\", "[color=1]lit\\", {{"[color=1]lit\\", ""}}},
      {"[color=1]open", "[color=1]open", {{"[color=1]open", ""}}},
      {"close[/color]", "close[/color]", {{"close[/color]", ""}}},
      {"[color=#00ff00 ]kept[/color]", "kept", {{"kept", "#00ff00 "}}},
      {"[b]x", "[b]x", {{"[b]x", ""}}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    MarkupLabel* label = MarkupLabel::create();
    label->setText(c.text);
    EXPECT_EQ(label->text(), c.text) << "the string is kept as given";
    EXPECT_EQ(label->plainText(), c.plain) << c.text;
    EXPECT_EQ(label->spans(), c.spans) << c.text;
  }
}

TEST(MarkupLabel, EscapedTextShowsLiterally) {
  std::string hostile = "[color=ff0000]boss[/color] \\ says [hi]";
  MarkupLabel* label = MarkupLabel::create();
  // Without escape the tags inside the text would take effect, and its closing tag would end the
  // outer colour early. Escaped, it stays one span.
  label->setText("[color=00ff00]" + MarkupLabel::escape(hostile) + "[/color]");
  EXPECT_EQ(label->plainText(), hostile);
  ASSERT_EQ(label->spans().size(), 1u);
  EXPECT_EQ(label->spans()[0].color, "00ff00");
}

TEST(MarkupLabel, IsSizedFromThePlainTextAndStartsEmpty) {
  MarkupLabel* label = MarkupLabel::create();
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->contentSize(), Size::Zero);
  label->setFontSize(10);
  label->setText("[color=1]abcd[/color]");
  // Four visible characters at size 10 give 4 * 5 = 20 in width and 1.25 * 10 = 12.5 in height;
  // the tags add nothing.
  EXPECT_EQ(label->contentSize(), Size(20, 12.5f));
  label->setBlendFunc(BlendFunc{0x0302, 0x0303});
  EXPECT_EQ(label->blendFunc(), (BlendFunc{0x0302, 0x0303}));
}
