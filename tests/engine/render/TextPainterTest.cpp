/*
 * Measures the ink of drawn text instead of comparing images, so the checks rest on sizes and
 * proportions, not on exact glyph shapes. Labels sharing a picture get different colours, and a
 * colour test picks each one out. The last test needs no scene: it lays a line out directly on a
 * Cairo context and compares the laid-out width with the ink.
 */
#include "engine/render/TextPainter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "engine/render/FontFaces.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/PixelProbe.h"

using namespace engine;
using render_test::PixelProbe;

namespace {

TextLabel* label(const std::string& text, float size, const Point& at, const Rgb& colour) {
  TextLabel* l = TextLabel::create(text, "Font/Main.ttf", size);
  l->setPosition(at);
  l->setColor(colour);
  return l;
}

// Smoothed glyph edges are darker shades of the label's colour, so anything above 60 counts. The
// limit of 40 on the other channels keeps out labels of other colours.
bool reddish(const Rgba& p) { return p.r > 60 && p.g < 40 && p.b < 40; }
bool bluish(const Rgba& p) { return p.b > 60 && p.r < 40 && p.g < 40; }

// Draws the text alone and in white on a new picture, so the box belongs to this text only.
Rect inkOf(const std::string& text, float size) {
  Scene* scene = Scene::create();
  scene->addChild(label(text, size, Point(320, 480), Rgb::White));
  Picture picture;
  EXPECT_TRUE(Renderer().draw(scene, picture));
  return PixelProbe(picture).inkBox();
}

}  // namespace

TEST(TextPainter, TwoLabelsOfOneSizeDrawnOneAfterTheOtherMeasureTheSame) {
  // Each node is drawn inside a saved Cairo state: the second label must not lose the size the first set.
  Scene* scene = Scene::create();
  scene->addChild(label("Gold 200", 30, Point(320, 700), Rgb{255, 0, 0}));
  scene->addChild(label("Gold 200", 30, Point(320, 300), Rgb{0, 0, 255}));
  scene->addChild(label("Gold 200", 12, Point(320, 100), Rgb{0, 255, 0}));  // a third, smaller, after them
  Picture picture;
  ASSERT_TRUE(Renderer().draw(scene, picture));
  PixelProbe probe(picture);
  Rect first = probe.box(reddish), second = probe.box(bluish);
  ASSERT_GT(first.size.width, 80) << "about 8 characters of half a size each";
  EXPECT_NEAR(second.size.width, first.size.width, 1);
  EXPECT_NEAR(second.size.height, first.size.height, 1);
  Rect third = probe.box([](const Rgba& p) { return p.g > 60 && p.r < 40 && p.b < 40; });
  // 12 / 30 is 0.4 of the width; 0.6 leaves room for rounding at small sizes.
  EXPECT_LT(third.size.width, first.size.width * 0.6f) << "a smaller size draws smaller";
}

TEST(TextPainter, ChineseTextDrawsItsGlyphsNotBoxes) {
  ASSERT_FALSE(FontFaces::shared().fallbackFamily().empty())
      << "no installed font has Chinese glyphs: scripts/install-deps.sh installs fonts-wqy-zenhei";
  EXPECT_EQ(FontFaces::shared().faceFor(U'中'), FontFaces::Fallback);
  EXPECT_EQ(FontFaces::shared().faceFor(U'A'), FontFaces::Packaged);
  // "一" is one flat stroke and "丨" one upright one; a missing glyph's box would be the same for both.
  Rect flat = inkOf("一", 60);
  Rect upright = inkOf("丨", 60);
  ASSERT_GT(flat.size.width, 20) << "the text is drawn";
  EXPECT_GT(flat.size.width, 3 * flat.size.height) << "a flat stroke, not a box";
  EXPECT_GT(upright.size.height, 3 * upright.size.width) << "an upright stroke, not a box";
}

TEST(TextPainter, MixedTextKeepsEachCharactersFaceAndMeasuresAsOneLine) {
  // One pixel is enough, as the text is only measured here.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  {
    TextPainter text(cr);
    std::vector<TextLine> lines = text.layout({{"Lv.10 等级", Rgb::White}}, 20, 0);
    ASSERT_EQ(lines.size(), 1u);
    const TextLine& line = lines.front();
    EXPECT_EQ(line.chars.front().face, FontFaces::Packaged);
    EXPECT_EQ(line.chars.back().face, FontFaces::Fallback);
    double ink = text.inkWidth(line, 20);
    // The ink may stop almost 4 short of the laid-out width or pass it by almost 2, as glyphs
    // rarely fill their advance exactly.
    EXPECT_GT(ink, line.width - 4);
    EXPECT_LT(ink, line.width + 2);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
