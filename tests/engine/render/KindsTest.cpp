/*
 * Draws single nodes of several kinds into a picture and judges them by the box of pixels they
 * leave behind. Small builders make a node, inkOf puts it in a scene of its own, renders it and
 * measures the ink, and the tests compare that box with the node's own box, with a computed share,
 * or with the ink of another node. Nodes must be configured and positioned before they are
 * measured.
 */
#include "engine/render/KindPainter.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextField.h"
#include "tests/engine/render/PixelProbe.h"

using namespace engine;
using render_test::PixelProbe;

namespace {

// A new scene for each call keeps other nodes' ink out of the result. The draw is checked with
// EXPECT because ASSERT can't be used in a function that returns a value.
Rect inkOf(Node* node) {
  Scene* scene = Scene::create();
  scene->addChild(node);
  Picture picture;
  EXPECT_TRUE(Renderer().draw(scene, picture));
  return PixelProbe(picture).inkBox();
}

Sprite* boxSprite(const Size& size) {
  // A frame without a texture: nothing to show but its box and name.
  Sprite* sprite = Sprite::createWithFrame(SpriteFrame::create("Icon_Gold.png", nullptr, Rect(Point::Zero, size)));
  return sprite;
}

TextField* field(const std::string& text, bool password) {
  TextField* f = TextField::create(Size(300, 40), nullptr);
  f->setFontSize(20);
  // The flag is set before the text, so the text goes into a field that already hides it.
  if (password) f->setInputFlag(InputFlag::Password);
  f->setText(text);
  f->setPosition(320, 480);
  return f;
}

}  // namespace

TEST(Kinds, EachKindDrawsInsideItsOwnBox) {
  struct Case {
    const char* kind;
    std::function<Node*()> make;
  };
  const Case cases[] = {
      {"sprite without pixels", [] { return boxSprite(Size(120, 60)); }},
      {"nine-patch",
       [] {
         NinePatch* n = NinePatch::create();
         n->setPreferredSize(Size(200, 100));
         return n;
       }},
      {"button title", [] { return PushButton::create("Start", "Font/Main.ttf", 24); }},
      {"text field", [] { return field("hello", false); }},
  };
  for (const Case& c : cases) {
    Node* node = c.make();
    node->setPosition(320, 480);
    // The title alone is given to create(), so the button's box is set here, before drawing.
    if (auto* button = dynamic_cast<PushButton*>(node)) button->setPreferredSize(Size(200, 60));
    Rect ink = inkOf(node);
    Rect box = node->boundingBox();
    // Rules out a kind that draws next to nothing. The checks below allow one pixel of slack on
    // each side for soft edges.
    EXPECT_GT(ink.size.width, 10) << c.kind;
    EXPECT_GE(ink.minX(), box.minX() - 1) << c.kind;
    EXPECT_LE(ink.maxX(), box.maxX() + 1) << c.kind;
    EXPECT_GE(ink.minY(), box.minY() - 1) << c.kind;
    EXPECT_LE(ink.maxY(), box.maxY() + 1) << c.kind;
  }
}

TEST(Kinds, AProgressBarShowsItsShareFromItsMidpoint) {
  ProgressFill* fill = ProgressFill::create(boxSprite(Size(200, 20)));
  fill->setType(ProgressType::Bar);
  fill->setMidpoint(Point(0, 0.5f));
  // Only the width follows the percentage. With the midpoint at the left edge, 50 percent of 200
  // shows 220 to 320, at the full height of 20.
  fill->setBarChangeRate(Point(1, 0));
  fill->setPercentage(50);
  fill->setPosition(320, 480);  // 220..420
  Rect ink = inkOf(fill);
  EXPECT_NEAR(ink.minX(), 220, 1);
  EXPECT_NEAR(ink.size.width, 100, 1.5);
  EXPECT_NEAR(ink.size.height, 20, 1.5);
}

TEST(Kinds, APasswordFieldShowsOneDotPerCharacter) {
  Rect secret = inkOf(field("secret", true));
  // Six characters, as in "secret", but much wider letters: equal ink shows that the count matters
  // and the letters don't.
  Rect other = inkOf(field("WWWWWW", true));
  Rect plain = inkOf(field("WWWWWW", false));
  // Without this, two fields that drew nothing would also compare equal.
  ASSERT_GT(secret.size.width, 10);
  EXPECT_EQ(secret, other) << "the same dots whatever the text";
  EXPECT_FALSE(plain == other) << "a plain field shows its text";
}
