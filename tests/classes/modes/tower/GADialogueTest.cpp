// The tower's confirm pop-ups over their packaged layouts.
#include <gtest/gtest.h>

#include "base/NodeUtil.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAHelpLayer.h"
#include "modes/tower/GAHelpText.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "tests/classes/runtime/FitCheck.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct GADialogueTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
  }
  // Returns null as soon as a tag is missing. text() accepts that null, but a direct isVisible()
  // on the result needs the whole path to exist.
  static engine::Node* at(engine::Node* root, std::initializer_list<int> tags) {
    for (int tag : tags) root = root ? root->childByTag(tag) : nullptr;
    return root;
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    return label ? label->text() : "<none>";
  }
};

}  // namespace

// A dialog takes its numbers while it is made, so each shared value is set before the make() that
// should show it. Below the base node, tag 1 holds the reset count, tag 2 the price and tag 3 the
// free revivals. With one free revival only tag 3 shows; with none, tag 3 hides and tag 2 reads
// 30.
TEST_F(GADialogueTest, ReviveShowsTheFreeCountOrThePriceAndResetItsCount) {
  WorldParPrototype::shared().towerreprice = 30;
  GeocentricAdventureScene::s_revivalFreeCount = 1;
  engine::Retained<GADialogue> free(GADialogue::make("Revive"));
  ASSERT_NE(free.get(), nullptr);
  engine::Node* base = at(free.get(), {1, 1, 1});
  EXPECT_EQ(text(at(base, {3, 1})), "1");
  EXPECT_TRUE(at(base, {3})->isVisible());
  EXPECT_FALSE(at(base, {1})->isVisible());
  EXPECT_FALSE(at(base, {2})->isVisible());
  GeocentricAdventureScene::s_revivalFreeCount = 0;
  engine::Retained<GADialogue> paid(GADialogue::make("Revive"));
  base = at(paid.get(), {1, 1, 1});
  EXPECT_EQ(text(at(base, {2, 1})), "30");
  EXPECT_FALSE(at(base, {3})->isVisible());
  GeocentricAdventureScene::s_resetCount = 0;
  engine::Retained<GADialogue> reset(GADialogue::make("Reset"));
  EXPECT_EQ(text(at(reset.get(), {1, 1, 1, 1, 1})), "0");
  for (const char* kind : {"CallFriend", "UncallFriend", "InviteFriend"}) EXPECT_NE(GADialogue::make(kind), nullptr);
  // An unknown kind yields null, so callers have to check the result before using it.
  EXPECT_EQ(GADialogue::make("Other"), nullptr);
}

TEST_F(GADialogueTest, BackRunsOnlyTheBackCallbackOnTheNextFrame) {
  int confirms = 0, backs = 0;
  GADialogue* dialog = GADialogue::make("UncallFriend");
  ASSERT_NE(dialog, nullptr);
  dialog->setConfirmCallback(CallbackHelper::create([&] { ++confirms; }));
  dialog->setBackCallback(CallbackHelper::create([&] { ++backs; }));
  engine::Stage::shared().running()->addChild(dialog);
  dialog->show();
  f.stepFrames(2);
  dialog->onClickBack(nullptr);
  // The callback must not run inside the click itself; it comes with the frames that follow, and
  // just once.
  EXPECT_EQ(backs, 0);
  f.stepFrames(2);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(confirms, 0);
}

TEST_F(GADialogueTest, TheRulesShowTheirTopFirstAndConfirmCloses) {
  GAHelpLayer* help = GAHelpLayer::make();
  ASSERT_NE(help, nullptr);
  engine::Stage::shared().running()->addChild(help);
  help->show();
  engine::ScrollArea* scroll = nullptr;
  // The first scroll area in visiting order wins; later ones are ignored, and none at all leaves
  // null for the assert.
  forEachInTree(help, [&](engine::Node* n) {
    if (!scroll) scroll = dynamic_cast<engine::ScrollArea*>(n);
  });
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->container()->children().size(), 1u);
  auto* row = dynamic_cast<GAHelpText*>(scroll->container()->children().front());
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->contentSize().width, 480);
  // The smallest vertical offset is the one that brings the top of the text into view.
  EXPECT_EQ(scroll->offset().y, scroll->minOffset().y) << "the top of the text first";
  help->confirmClicked(nullptr);
  // No frame is stepped in between: closing has to detach the layer during the click.
  EXPECT_EQ(help->parent(), nullptr);
}

TEST_F(GADialogueTest, TheRulesWrapWithinTheRowAndTheRowIsAsTallAsTheirLines) {
  // The texts have to be in place before the layer is made and its row measured.
  loadDemoTexts();
  engine::Retained<GAHelpLayer> help(GAHelpLayer::make());
  ASSERT_NE(help.get(), nullptr);
  engine::Stage::shared().running()->addChild(help.get());
  help->show();
  engine::ScrollArea* scroll = nullptr;
  forEachInTree(help.get(), [&](engine::Node* n) {
    if (!scroll) scroll = dynamic_cast<engine::ScrollArea*>(n);
  });
  ASSERT_NE(scroll, nullptr);
  auto* row = dynamic_cast<GAHelpText*>(scroll->container()->children().front());
  ASSERT_NE(row, nullptr);
  auto* rules = dynamic_cast<engine::TextLabel*>(row->children().front());
  ASSERT_NE(rules, nullptr);
  // Without a text long enough to wrap, the height checks below would prove little.
  ASSERT_GT(rules->text().size(), 100u) << "the demo's rules";
  EXPECT_GE(row->contentSize().height, 3 * engine::TextMetrics::lineHeight(rules->fontSize())) << "every line";
  // The row adds no margin and cuts nothing: its height is the label's own.
  EXPECT_FLOAT_EQ(row->contentSize().height, rules->contentSize().height);
  EXPECT_EQ(fitProblems(help.get()), "");
}
