/*
 * Draws small scenes into a picture in memory and checks the result by reading pixels back instead
 * of comparing stored images. A test fills the fixture's scene, calls drawn() to render it, and
 * measures the picture with a PixelProbe, whose boxes are in design points at any scale. Each
 * drawn() replaces the same picture, so probes and references from an earlier call then see the
 * new pixels. Where a log line is expected, the capture has to exist before the draw.
 */
#include "engine/render/Renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Picture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClipNode.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Textures.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

using namespace engine;
using render_test::PixelProbe;

namespace {

const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

// An opaque layer over r in its parent's space. Alpha 255 keeps its pixels at the exact colour
// that boxOfColour looks for.
ColorLayer* block(const Rgb& c, const Rect& r) {
  ColorLayer* layer = ColorLayer::create(Rgba{c.r, c.g, c.b, 255});
  layer->setPosition(r.origin);
  layer->setContentSize(r.size);
  return layer;
}

// Compares the four edges, so a failure tells which side moved. The default eps is far below one
// pixel at scales 1 and 2, so an edge one pixel off fails.
void expectRect(const Rect& got, const Rect& want, float eps = 0.01f) {
  EXPECT_NEAR(got.minX(), want.minX(), eps);
  EXPECT_NEAR(got.minY(), want.minY(), eps);
  EXPECT_NEAR(got.maxX(), want.maxX(), eps);
  EXPECT_NEAR(got.maxY(), want.maxY(), eps);
}

class RendererTest : public ::testing::Test {
 protected:
  // Starts from a new Picture, so nothing from an earlier draw remains. The returned reference is
  // to the member: read what you need from it before the next call.
  Picture& drawn(float scale = 1) {
    _picture = Picture(scale);
    EXPECT_TRUE(Renderer().draw(scene, _picture));
    return _picture;
  }
  Scene* scene = Scene::create();
  Picture _picture;
};

}  // namespace

TEST_F(RendererTest, AColourLayerFillsItsRectangleAtEveryScale) {
  scene->addChild(block(kRed, Rect(100, 200, 50, 40)));
  expectRect(PixelProbe(drawn()).boxOfColour(kRed), Rect(100, 200, 50, 40));
  EXPECT_EQ(_picture.pixelAt(Point(99, 210)).r, 0) << "nothing drawn beside it";
  Picture& twice = drawn(2);
  // The picture is 640 by 960 points, so scale 2 doubles both sides. The probe divides by the
  // scale, which is why the expected rectangle below stays the same.
  EXPECT_EQ(twice.width(), 1280);
  EXPECT_EQ(twice.height(), 1920);
  expectRect(PixelProbe(twice).boxOfColour(kRed), Rect(100, 200, 50, 40));
}

// Only the parent is hidden, so this shows that a hidden node takes its children with it. The blue
// sibling shows that drawing goes on after it, and the ink box that no other colour was left
// behind.
TEST_F(RendererTest, AHiddenNodeLeavesItsAreaUntouched) {
  Node* hidden = Node::create();
  hidden->setVisible(false);
  hidden->addChild(block(kRed, Rect(0, 0, 100, 100)));
  scene->addChild(hidden);
  scene->addChild(block(kBlue, Rect(300, 300, 10, 10)));
  PixelProbe probe(drawn());
  EXPECT_EQ(probe.boxOfColour(kRed), Rect::Zero);
  expectRect(probe.inkBox(), Rect(300, 300, 10, 10));
}

TEST_F(RendererTest, AChildRotatedNinetyDegreesTurnsClockwiseAboutItsParent) {
  Node* parent = Node::create();
  parent->setPosition(320, 480);
  // The block's far corner (100, 20) turns to (20, -100). Seen from (320, 480), the block then
  // covers x 320 to 340 and y 380 to 480.
  parent->setRotation(90);
  parent->addChild(block(kRed, Rect(0, 0, 100, 20)));
  scene->addChild(parent);
  // Clockwise with y up: +x becomes -y, +y becomes +x.
  expectRect(PixelProbe(drawn()).boxOfColour(kRed), Rect(320, 380, 20, 100));
}

TEST_F(RendererTest, DrawOrderIsZThenChildOrderWithTheNodeBetween) {
  ColorLayer* base = block(kRed, Rect(100, 100, 100, 100));
  base->addChild(block(kBlue, Rect(0, 0, 50, 50)), -1);              // below the red
  base->addChild(block(Rgb{0, 255, 0}, Rect(50, 50, 50, 50)), 1);    // above it
  base->addChild(block(Rgb{255, 255, 0}, Rect(60, 60, 10, 10)), 0);  // below the later z 1
  scene->addChild(base);
  Picture& p = drawn();
  // The blue child covers 100 to 150 here, but z -1 puts it under its own parent's red.
  EXPECT_TRUE(PixelProbe::near(p.pixelAt(Point(110, 110)), kRed));
  EXPECT_TRUE(PixelProbe::near(p.pixelAt(Point(175, 175)), Rgb{0, 255, 0}));
  // Both the green (150 to 200) and the yellow (160 to 170) cover this point. Green was added
  // first, so it wins by its higher z and not by child order.
  EXPECT_TRUE(PixelProbe::near(p.pixelAt(Point(165, 165)), Rgb{0, 255, 0}));
}

TEST_F(RendererTest, OpacityCascadesAndHalvesAColour) {
  Node* parent = Node::create();
  parent->setOpacity(128);
  parent->addChild(block(kRed, Rect(10, 10, 20, 20)));
  scene->addChild(parent);
  Rgba p = drawn().pixelAt(Point(20, 20));
  // Red over the cleared black keeps 255 * 128 / 255 = 128; the tolerance takes up rounding. The
  // opacity was set on the parent only, so the child must have inherited it.
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_EQ(p.g, 0);
}

TEST_F(RendererTest, AScrollAreaClipsItsContentToItsView) {
  ScrollArea* area = ScrollArea::create(Size(100, 80));
  area->setPosition(200, 300);
  // The content reaches past the view on all four sides, so each edge of the red box found below
  // is a cut made by the view.
  area->container()->addChild(block(kRed, Rect(-50, -50, 400, 400)));
  scene->addChild(area);
  expectRect(PixelProbe(drawn()).boxOfColour(kRed), Rect(200, 300, 100, 80));
}

TEST_F(RendererTest, AClipNodeCutsItsChildrenToItsStencilOrToAllButIt) {
  struct Case {
    const char* what;
    bool inverted;
    bool withStencil;
  };
  const Case cases[] = {{"clipped", false, true}, {"inverted", true, true}, {"no stencil", false, false}};
  for (const Case& c : cases) {
    // The cases share one scene, so the last case's clip node has to go first.
    scene->removeAllChildren();
    Node* stencil = Node::create();
    stencil->setPosition(20, 30);
    stencil->setContentSize(Size(50, 40));
    // A null stencil means no clipping at all: the child is expected whole.
    ClipNode* clip = ClipNode::create(c.withStencil ? stencil : nullptr);
    clip->setInverted(c.inverted);
    clip->setPosition(100, 100);
    clip->addChild(block(kRed, Rect(0, 0, 200, 200)));
    scene->addChild(clip);
    // Draws before the two pixelAt calls below, which read the same _picture.
    PixelProbe probe(drawn());
    Rect red = probe.boxOfColour(kRed);
    Rgba inside = _picture.pixelAt(Point(140, 150));   // in the stencil's box (120..170, 130..170)
    Rgba outside = _picture.pixelAt(Point(110, 110));  // in the child, outside the stencil
    if (!c.withStencil) {
      expectRect(red, Rect(100, 100, 200, 200));
    } else if (!c.inverted) {
      expectRect(red, Rect(120, 130, 50, 40));
    } else {
      // The hole lies in the middle of the child, so the box around the red is the same as without
      // clipping. Only the single pixels can tell the two apart.
      expectRect(red, Rect(100, 100, 200, 200));
      EXPECT_EQ(inside.r, 0) << c.what;
      EXPECT_EQ(outside.r, 255) << c.what;
    }
  }
}

TEST_F(RendererTest, ALabelsInkLiesInsideItsDimensions) {
  TextLabel* label = TextLabel::create("words that wrap over several lines of this label", "Font/Main.ttf", 20,
                                       Size(200, 0), HAlign::Left);
  label->setPosition(320, 480);
  scene->addChild(label);
  // Smoothed glyph edges are shades of the text colour, so the label is found by any ink and not
  // by an exact colour.
  Rect ink = PixelProbe(drawn()).inkBox();
  Rect box = label->boundingBox();
  ASSERT_GT(ink.size.width, 100) << "the text is drawn";
  EXPECT_GT(ink.size.height, 40) << "over several lines";
  // At scale 1 a point is a pixel: the slack lets a glyph's edge spill one pixel over the box.
  EXPECT_GE(ink.minX(), box.minX() - 1);
  EXPECT_LE(ink.maxX(), box.maxX() + 1);
  EXPECT_GE(ink.minY(), box.minY() - 1);
  EXPECT_LE(ink.maxY(), box.maxY() + 1);
}

TEST_F(RendererTest, ASpriteOfATextMadeIntoATextureDrawsThatTextAndNoMissingBox) {
  // A chat bubble's line: the text made into a texture, wrapped at 200 points, on a sprite.
  Sprite* line = Sprite::createWithTexture(
      Textures::shared().renderText("a line of chat that wraps over two lines", "Font/Main.ttf", 20, 200));
  line->setPosition(320, 480);
  scene->addChild(line);
  PixelProbe probe(drawn());
  Rect ink = probe.inkBox();
  Rect box = line->boundingBox();
  ASSERT_GT(ink.size.width, 100) << "the text is drawn";
  EXPECT_GT(ink.size.height, 30) << "over its two lines";
  EXPECT_GE(ink.minX(), box.minX() - 1);
  EXPECT_LE(ink.maxX(), box.maxX() + 1);
  // A single pixel of the frame's colour would make this box differ from zero.
  EXPECT_EQ(probe.boxOfColour(KindPainter::kMissingFrame, 8), Rect::Zero) << "no missing picture's frame";
}

TEST_F(RendererTest, MarkupColoursAreDrawnAndTheTagsAreNot) {
  MarkupLabel* markup = MarkupLabel::create();
  markup->setFontSize(30);
  markup->setText("[color=#ff0000]WWW[/color]");
  markup->setPosition(320, 480);
  scene->addChild(markup);
  // Takes the stronger reds, since smoothed edges fade towards black. White or grey text fails on
  // green and blue, so it would not widen the box.
  Rect red = PixelProbe(drawn()).box([](const Rgba& p) { return p.r > 128 && p.g < 60 && p.b < 60; });
  // Takes the markup away so that the ink box below measures the plain label alone.
  markup->removeFromParent();

  TextLabel* plain = TextLabel::create("WWW", "", 30);
  plain->setPosition(320, 480);
  scene->addChild(plain);
  Rect white = PixelProbe(drawn()).inkBox();
  ASSERT_GT(red.size.width, 10);
  // The two boxes use different thresholds, above 128 for the red and above 8 for the ink, so
  // their edges may differ slightly.
  EXPECT_NEAR(red.size.width, white.size.width, 2) << "only the plain text takes room";
}

TEST_F(RendererTest, ASpriteShowsItsFramesPixelsOrANamedBoxWhenTheFrameLiesOutside) {
  testing_support::TempWritableDir dir;
  std::string png = dir.path() + "halves.png";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 4, 4);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 4, 0, 4, 4);
  cairo_fill(cr);
  // The surface holds its own reference, so it outlives the context and can still be written.
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(s, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  Texture* texture = Textures::shared().add(png);
  ASSERT_TRUE(texture);

  // The image is 8 by 4 pixels, red on the left and blue on the right. This frame covers x 4 to 8,
  // the blue half only.
  Sprite* blue = Sprite::createWithFrame(SpriteFrame::create("blue.png", texture, Rect(4, 0, 4, 4)));
  blue->setScale(10);
  blue->setPosition(100, 100);  // centre anchor: 80..120
  scene->addChild(blue);
  // This frame runs from x 6 to 10 in an image 8 wide, so it sticks out by 2 pixels.
  Sprite* outside = Sprite::createWithFrame(SpriteFrame::create("outside.png", texture, Rect(6, 0, 4, 4)));
  outside->setScale(10);
  outside->setPosition(300, 100);
  scene->addChild(outside);
  Sprite* tinted = Sprite::createWithFrame(SpriteFrame::create("red.png", texture, Rect(0, 0, 4, 4)));
  tinted->setScale(10);
  tinted->setPosition(500, 100);
  tinted->setColor(Rgb{128, 255, 255});
  scene->addChild(tinted);
  testing_support::LogCapture log;
  PixelProbe probe(drawn());
  expectRect(probe.boxOfColour(kBlue, 40), Rect(80, 80, 40, 40), 1.5f);
  EXPECT_TRUE(PixelProbe::near(_picture.pixelAt(Point(500, 100)), Rgb{128, 0, 0}, 3)) << "the tint multiplies";
  // The tinted sprite's red is about 128, which is 127 away from kRed and so outside the tolerance
  // of 40. Full red could only come from the blue sprite showing too much.
  EXPECT_EQ(probe.boxOfColour(kRed, 40), Rect::Zero) << "the other half of the texture is not shown";
  EXPECT_TRUE(log.containsText("\"outside.png\" lies outside")) << log.dump();
  Rect box = probe.boxOfColour(KindPainter::kMissingFrame, 8);
  // The sprite spans 280 to 320, with one point of slack. Rect::Zero would fail here, so this also
  // proves that a box was drawn.
  EXPECT_GE(box.minX(), 279);
  EXPECT_LE(box.maxX(), 321) << "the missing picture's box in the sprite's place";
}

TEST_F(RendererTest, BadValuesAreSkippedWithALogLine) {
  struct Case {
    const char* what;
    std::function<void(Node*)> spoil;
    const char* logged;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The scale 1e30 and the width 1e9 are finite, so a test for NaN and infinity alone would let
  // them through: the renderer also needs limits.
  const Case cases[] = {
      {"NaN rotation", [=](Node* n) { n->setRotation(nan); }, "no usable transform"},
      {"infinite position", [](Node* n) { n->setPosition(std::numeric_limits<float>::infinity(), 0); },
       "no usable transform"},
      {"huge scale", [](Node* n) { n->setScale(1e30f); }, "no usable transform"},
      {"huge size", [](Node* n) { n->setContentSize(Size(1e9f, 10)); }, "unusable size"},
      {"negative size", [](Node* n) { n->setContentSize(Size(-5, 10)); }, "unusable size"},
      {"NaN size", [=](Node* n) { n->setContentSize(Size(nan, 10)); }, "unusable size"},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    ColorLayer* bad = block(kRed, Rect(10, 10, 30, 30));
    // Spoils a layer that was valid until now, so each case has just one bad value.
    c.spoil(bad);
    scene->addChild(bad);
    // Comes after the bad node in draw order: it must still appear in its right place, and drawn()
    // must still report success.
    scene->addChild(block(kBlue, Rect(300, 300, 10, 10)));
    testing_support::LogCapture log;
    PixelProbe probe(drawn());
    EXPECT_EQ(probe.boxOfColour(kRed), Rect::Zero) << c.what;
    expectRect(probe.boxOfColour(kBlue), Rect(300, 300, 10, 10));
    EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", c.logged)) << c.what << "\n" << log.dump();
  }
}

TEST(Picture, SavesAPngThatReadsBackAndRefusesBadScales) {
  testing_support::TempWritableDir dir;
  // Half scale turns 640 by 960 points into the 320 by 480 pixels checked below.
  Picture picture(0.5f);
  Scene* scene = Scene::create();
  scene->addChild(block(kRed, Rect(0, 0, 640, 480)));
  ASSERT_TRUE(Renderer().draw(scene, picture));
  std::string path = dir.path() + "screen.png";
  ASSERT_TRUE(picture.savePng(path));
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  // Cairo returns an error surface, not null, when the file can't be read, so the status is what
  // has to be checked.
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 320);
  EXPECT_EQ(cairo_image_surface_get_height(back), 480);
  cairo_surface_destroy(back);
  EXPECT_FALSE(picture.savePng(dir.path() + "no/such/folder/screen.png"));

  testing_support::LogCapture log;
  // NaN fails every ordered comparison, so a check written as "bad if below or above" would miss
  // it.
  for (float bad : {0.0f, -1.0f, 100.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Picture refused(bad);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(Renderer().draw(scene, refused));
  }
  EXPECT_TRUE(log.containsText("scale"));
}
