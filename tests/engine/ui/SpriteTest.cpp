/*
 * Checks how sprites and their relatives take size and texture from resources, and what their
 * factories return when a resource is absent. Each test opens with a FixtureResources object,
 * after which short names such as icon.png are found in its UI folder. Nodes get their size from a
 * whole texture or from one frame of a sheet, and a frame can be used only after its sheet has
 * been added.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include "engine/scene/Motion.h"
#include "engine/ui/Frames.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Textures.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::LogCapture;

TEST(Sprite, TakesItsSizeFromItsTextureOrFrame) {
  FixtureResources res("engine/ui", {"UI"});
  Sprite* s = Sprite::create("icon.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->contentSize(), Size(3, 2));
  EXPECT_EQ(s->anchor(), kAnchorCentre);
  // The sheet has to be loaded first, because frames are looked up by name among those already
  // added.
  ASSERT_TRUE(Frames::shared().addSheet("sheet.plist"));
  Sprite* f = Sprite::createWithFrame("Close.png");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->contentSize(), Size(30, 20));
  // The texture is the whole sheet image, although the content size is only that of the frame.
  EXPECT_EQ(f->texture()->path(), res.root() + "UI/sheet.png");
  s->setFrame(Frames::shared().frame("Btn_Yellow.png"));
  EXPECT_EQ(s->contentSize(), Size(24, 12));
  // Giving the sprite a plain texture drops its frame, and its size goes from the frame's 24 x 12
  // to the full 5 x 4 image.
  s->setTexture(Textures::shared().add("photo.jpg"));
  EXPECT_EQ(s->frame(), nullptr);
  EXPECT_EQ(s->contentSize(), Size(5, 4));
  s->setColor(Rgb::Black);
  s->setOpacity(128);
  s->setFlipX(true);
  EXPECT_EQ(s->color(), Rgb::Black);
  EXPECT_EQ(s->opacity(), 128);
  EXPECT_TRUE(s->flipX());
}

TEST(Sprite, MissingTextureOrFrameGivesNull) {
  FixtureResources res("engine/ui", {"UI"});
  EXPECT_EQ(Sprite::create("gone.png"), nullptr);
  EXPECT_EQ(Sprite::createWithFrame("Nobody.png"), nullptr);
  EXPECT_EQ(NinePatch::create("gone.png"), nullptr);
  EXPECT_EQ(NinePatch::createWithFrame("Nobody.png"), nullptr);
  EXPECT_EQ(SpriteBatch::create("gone.png"), nullptr);
  // A batch on a file that exists shows that the null above comes from the missing image.
  SpriteBatch* batch = SpriteBatch::create("sheet.png");
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->texture()->pixelSize(), Size(64, 32));
}

TEST(NinePatch, KeepsItsPreferredSizeAndInsets) {
  FixtureResources res("engine/ui", {"UI"});
  NinePatch* p = NinePatch::create("sheet.png", Insets{4, 4, 4, 4});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->contentSize(), Size(64, 32));
  // Until this call the size is that of the texture, 64 x 32; from then on the content size
  // follows the preferred size, and the insets stay as given.
  p->setPreferredSize(Size(200, 40));
  EXPECT_EQ(p->contentSize(), Size(200, 40));
  EXPECT_EQ(p->preferredSize(), Size(200, 40));
  EXPECT_FLOAT_EQ(p->insets().l, 4);
}

TEST(ProgressFill, ProgressMotionDrivesTheClampedPercentage) {
  FixtureResources res("engine/ui", {"UI"});
  // The motion advances only as frames are stepped, so the fill needs a running scene.
  RunningScene s;
  Sprite* bar = Sprite::create("icon.png");
  ProgressFill* fill = ProgressFill::create(bar);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(ProgressFill::create(nullptr), nullptr);
  EXPECT_EQ(fill->sprite(), bar);
  EXPECT_EQ(fill->contentSize(), Size(3, 2));
  fill->setType(ProgressType::Bar);
  fill->setMidpoint(Point(0, 0));
  fill->setBarChangeRate(Point(1, 0));
  s.scene->addChild(fill);
  fill->runMotion(motion::progressTo(0.5f, 80));
  // Stepping 0.6 s runs past the 0.5 s motion, so this also shows that the percentage stops at 80
  // and does not overshoot.
  s.frames.stepFor(0.6f);
  EXPECT_FLOAT_EQ(fill->percentage(), 80);
  // Values outside 0 to 100 are pulled to the nearer end: 140 reads back as 100 and -3 as 0.
  fill->setPercentage(140);
  EXPECT_FLOAT_EQ(fill->percentage(), 100);
  fill->setPercentage(-3);
  EXPECT_FLOAT_EQ(fill->percentage(), 0);
}

TEST(ParticleEmitter, IsAlwaysANodeFoundByKind) {
  FixtureResources res("engine/ui", {"UI"});
  LogCapture log;
  Retained<Node> root = Node::create();
  root->addChild(ParticleEmitter::create("spark.plist"));
  // A missing particle file is logged, yet create still returns a node, so callers can add the
  // result without a null check.
  root->addChild(ParticleEmitter::create("Particles/valentine.plist"));
  EXPECT_TRUE(log.containsText("valentine.plist"));
  EXPECT_FALSE(log.containsText("spark.plist"));
  int found = 0;
  for (Node* child : root->children()) {
    auto* p = dynamic_cast<ParticleEmitter*>(child);
    if (!p) continue;
    ++found;
    p->setPositionType(ParticlePositionType::Relative);
    // The number behind Relative is pinned to 1, so reordering the enum breaks this test.
    EXPECT_EQ(static_cast<int>(p->positionType()), 1);
  }
  EXPECT_EQ(found, 2);
  // Only emitters were added to root, so the static cast is valid.
  auto* p = static_cast<ParticleEmitter*>(root->children()[0]);
  EXPECT_TRUE(p->isActive());
  p->stop();
  EXPECT_FALSE(p->isActive());
}
