// The tabbed activity host: one pane at a time under its tab, each chosen pane activated once.
#include "shop/ActivityScene.h"

#include <gtest/gtest.h>

#include "base/NodeLoader.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/TapItem.h"
#include "shop/AbstractActivityPane.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// A pane that counts its activations.
class CountingPane : public AbstractActivityPane {
 public:
  static CountingPane* create() { return engine::makeAutoreleased<CountingPane>(); }
  void activatePane() override { ++activations; }
  int activations = 0;
};

class CountingPaneLoader : public NodeLoader<CountingPaneLoader, CountingPane, engine::LayerBuilder> {};

// Runs the activity scene above the main menu on layouts from the fixture folder, with
// CountingPane registered as a layout class so that the panes record their activations. A test
// calls host() first and then reaches a pane and its tab by the same number, 1 to 3.
struct ActivityHost : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // Registered before host() builds the scene, and removed again in TearDown because the
    // registry is shared and would otherwise keep the loader for later tests.
    engine::BuilderRegistry::shared().add("CountingPane", CountingPaneLoader::loader());
    engine::Files::shared().setSearchPaths({testing_support::fixturePath("shop/activity"), ""});
  }
  void TearDown() override {
    engine::BuilderRegistry::shared().remove("CountingPane");
    ShopFixture::TearDown();
  }
  ActivityScene* host() {
    // The main menu runs first so that the activity scene is pushed over a screen, the one the
    // close test returns to.
    gm->runSceneWithID(kSceneMainMenu, kTransitionNone);
    f.step();
    gm->pushSceneWithID(kSceneActivity, kTransitionNone);
    f.stepFrames(2);
    engine::Scene* top = engine::Stage::shared().top();
    // An empty stage, a scene without children or a first child of another type gives null, so
    // each test asserts the pointer before using it.
    return top && !top->children().empty() ? dynamic_cast<ActivityScene*>(top->children().front()) : nullptr;
  }
  static CountingPane* pane(ActivityScene* s, int n) { return dynamic_cast<CountingPane*>(s->panes()->childByTag(n)); }
  static engine::TapItem* tab(ActivityScene* s, int n) {
    return dynamic_cast<engine::TapItem*>(s->tabButtons()->childByTag(n));
  }
};

}  // namespace

TEST_F(ActivityHost, ShowsTheFirstPaneAfterLoadingAndActivatesTheChosenOneOnce) {
  ActivityScene* s = host();
  ASSERT_NE(s, nullptr);
  for (int n = 1; n <= 3; ++n) ASSERT_NE(pane(s, n), nullptr) << n;
  EXPECT_TRUE(pane(s, 1)->isVisible());
  EXPECT_FALSE(pane(s, 2)->isVisible());
  // Opening alone has activated the first pane, before any tab is clicked.
  EXPECT_EQ(pane(s, 1)->activations, 1);
  EXPECT_TRUE(tab(s, 1)->isSelected());

  s->tabClicked(tab(s, 3));
  EXPECT_FALSE(pane(s, 1)->isVisible());
  EXPECT_FALSE(pane(s, 2)->isVisible());
  EXPECT_TRUE(pane(s, 3)->isVisible());
  // Hiding a pane does not activate it again, and pane 2, passed over on the way from 1 to 3,
  // stays at 0.
  EXPECT_EQ(pane(s, 1)->activations, 1);
  EXPECT_EQ(pane(s, 2)->activations, 0);
  EXPECT_EQ(pane(s, 3)->activations, 1);
  EXPECT_FALSE(tab(s, 1)->isSelected());
  EXPECT_TRUE(tab(s, 3)->isSelected());
}

TEST_F(ActivityHost, CloseReturnsToTheScreenBelow) {
  ActivityScene* s = host();
  ASSERT_NE(s, nullptr);
  s->closeClicked(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kSceneMainMenu);
}
