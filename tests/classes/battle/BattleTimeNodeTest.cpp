/*
 * Loads a battle marker from its layout and checks how its setters reach its child sprites and its
 * timeline. Every test takes a fresh node from marker() and stops if it is null. The sprites are
 * read by child index, icon at 0 and frame at 1, so reordering the layout's children breaks these
 * tests. Whether the marker sheet was added beforehand decides if a side frame can be found by
 * name.
 */
#include "battle/BattleTimeNode.h"

#include <gtest/gtest.h>

#include "base/LoadCCB.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct BattleTimeNodeTest : GameLayoutFixture {
  engine::Retained<BattleTimeNode> marker() {
    engine::Retained<BattleTimeNode> node = dynamic_cast<BattleTimeNode*>(loadCCB(BattleTimeNode::kLayout));
    EXPECT_TRUE(node);
    return node;
  }
  engine::Sprite* frameSprite(BattleTimeNode* node) { return dynamic_cast<engine::Sprite*>(node->children()[1]); }
  engine::Sprite* iconSprite(BattleTimeNode* node) { return dynamic_cast<engine::Sprite*>(node->children()[0]); }
};

}  // namespace

TEST_F(BattleTimeNodeTest, FrameFollowsTheSide) {
  // Without the sheet both sides of the frame comparison could be null, and the test would pass
  // without proving a thing.
  ASSERT_TRUE(engine::Frames::shared().addSheet(testing_support::fixturePath("battle") + "BattleMarkers.plist"));
  engine::Retained<BattleTimeNode> node = marker();
  ASSERT_TRUE(node);
  struct Case {
    bool far;
    const char* frame;
  };
  for (const Case& c : {Case{true, "hong.png"}, Case{false, "lv.png"}}) {
    // The null texture shows that the side and its frame are applied even when there is no icon to
    // set.
    node->setIcon(nullptr, c.far);
    EXPECT_EQ(frameSprite(node.get())->frame(), engine::Frames::shared().frame(c.frame)) << c.frame;
    EXPECT_EQ(node->isFarSide(), c.far);
  }
}

TEST_F(BattleTimeNodeTest, MissingFrameOrTextureKeepsTheLayouts) {
  engine::Retained<BattleTimeNode> node = marker();
  ASSERT_TRUE(node);
  writeFile("Icon_01.png");
  engine::Texture* icon = engine::Textures::shared().add("Icon_01.png");
  ASSERT_TRUE(icon);
  node->setIcon(icon, true);
  // This test adds no sheet, so the side's frame is not found and the sprite stays without one,
  // while the icon is still taken.
  EXPECT_EQ(frameSprite(node.get())->frame(), nullptr);
  EXPECT_EQ(node->getIcon(), icon);
  // A null texture leaves the earlier icon in place instead of clearing it.
  node->setIcon(nullptr, false);
  EXPECT_EQ(node->getIcon(), icon);
}

TEST_F(BattleTimeNodeTest, TintReachesBothSprites) {
  engine::Retained<BattleTimeNode> node = marker();
  ASSERT_TRUE(node);
  node->setColor(engine::Rgb{255, 0, 0});
  node->setOpacity(90);
  for (engine::Sprite* s : {frameSprite(node.get()), iconSprite(node.get())}) {
    // Green tells the tint apart from an untinted white sprite, whose red would be 255 as well.
    EXPECT_EQ(s->color().g, 0);
    EXPECT_EQ(s->color().r, 255);
    EXPECT_EQ(s->opacity(), 90);
  }
}

TEST_F(BattleTimeNodeTest, PlaysAndStopsItsTimeline) {
  engine::Retained<BattleTimeNode> node = marker();
  ASSERT_TRUE(node);
  scene->addChild(node.get());
  node->playCCBAnimation("behit");
  EXPECT_EQ(engine::Timelines::of(node.get())->running(), "behit");
  // An unknown timeline name must not interrupt the one that is running.
  node->playCCBAnimation("nothing");
  EXPECT_EQ(engine::Timelines::of(node.get())->running(), "behit");
  node->stopCCBAnimation();
  EXPECT_EQ(engine::Timelines::of(node.get())->running(), "");
}
