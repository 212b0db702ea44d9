/*
 * Checks which nodes under the running scene count as dialogs or spinners, and when they are
 * reported. Each test builds a small tree below an input layer and asks the watch itself. A watch
 * remembers what it has reported and check() returns just what is new, so the order of building
 * and checking matters. SpinnerWatch works alike but takes the time from its caller, so its
 * durations need no frames.
 */
#include "desktop/DialogWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "desktop/SpinnerWatch.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "runtime/CCActivityIndicator.h"
#include "runtime/DialogLayer.h"
#include "tests/support/FrameStepper.h"

using desktop::DialogWatch;

namespace {

// Every test gets a new scene with an input layer on it, and a watch that has reported nothing
// yet.
class DialogWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Stage::shared().runFirst(engine::Scene::create());
    screen = engine::InputLayer::create();
    engine::Stage::shared().top()->addChild(screen);
    frames.step();
  }

  engine::TextLabel* label(const std::string& text) { return engine::TextLabel::create(text, "Helvetica", 20); }

  testing_support::FrameStepper frames;
  engine::InputLayer* screen = nullptr;  // retained by the scene
  DialogWatch watch;
};

}  // namespace

// Just the texts a player could read are listed, in the order of the children: the hidden label
// and the empty one are left out. While the dialog is hidden it must not be marked as reported, or
// its later showing would be missed.
TEST_F(DialogWatchTest, AGameDialogIsReportedOnceWhenItIsShownWithItsVisibleTexts) {
  DialogLayer* dialog = DialogLayer::create();
  dialog->setVisible(false);
  dialog->addChild(label("服务器维护中"));
  engine::TextLabel* hidden = label("not shown");
  hidden->setVisible(false);
  dialog->addChild(hidden);
  dialog->addChild(label(""));
  dialog->addChild(label("确定"));
  screen->addChild(dialog, 100);
  frames.step();
  EXPECT_TRUE(watch.check().empty()) << "not visible yet";

  dialog->show();
  frames.stepFrames(2);
  std::vector<desktop::ShownDialog> shown = watch.check();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "DialogLayer");
  EXPECT_EQ(shown[0].texts, (std::vector<std::string>{"服务器维护中", "确定"}));
  frames.step();
  EXPECT_TRUE(watch.check().empty()) << "once only";
}

// The hint hangs inside the panel of a dialog that was already reported. It still has to be
// reported with its own text, and the outer dialog must not come up again because its subtree
// grew.
TEST_F(DialogWatchTest, AHintADialogShowsOverItsOwnPanelIsADialogOfItsOwn) {
  DialogLayer* items = DialogLayer::create();
  engine::Node* panel = engine::Node::create();
  panel->addChild(label("Large Energy Potion"));
  items->addChild(panel);
  screen->addChild(items);
  ASSERT_EQ(watch.check().size(), 1u);

  DialogLayer* hint = DialogLayer::create();
  hint->addChild(label("You feel fully rested."));
  panel->addChild(hint);
  std::vector<desktop::ShownDialog> shown = watch.check();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].texts, std::vector<std::string>{"You feel fully rested."});
  EXPECT_EQ(shown[0].node.get(), hint);
}

TEST_F(DialogWatchTest, DialogsAreFoundByNameNearTheTopOfTheSceneOnly) {
  // The given test replaces the usual one by type. A node it picks is reported even without a
  // text.
  DialogWatch byName([](const engine::Node* n) { return n->tag() == 7; });
  engine::Node* deep = engine::Node::create();
  engine::Node* deeper = engine::Node::create();
  engine::Node* tooDeep = engine::Node::create();
  tooDeep->setTag(7);
  deeper->addChild(tooDeep);
  deep->addChild(deeper);
  // Under the scene, screen is level one, deep two, deeper three and tooDeep four, so the tagged
  // node lies one level beyond the search. The other tagged node sits directly on the scene and is
  // found.
  screen->addChild(deep);
  engine::Node* onScene = engine::Node::create();
  onScene->setTag(7);
  engine::Stage::shared().running()->addChild(onScene);
  std::vector<desktop::ShownDialog> shown = byName.check();
  ASSERT_EQ(shown.size(), 1u) << "three levels under the scene and no deeper";
  EXPECT_EQ(shown[0].texts, std::vector<std::string>{});

  // isDialog judges the type alone; this layer holds no text and still passes.
  EXPECT_TRUE(DialogWatch::isDialog(DialogLayer::create()));
  EXPECT_FALSE(DialogWatch::isDialog(engine::InputLayer::create()));
}

TEST_F(DialogWatchTest, APlainLayerThatOnlyHoldsAnAnimationIsNoDialog) {
  DialogLayer* holder = DialogLayer::create();
  holder->addChild(engine::Node::create());  // the animation it holds
  screen->addChild(holder);
  EXPECT_TRUE(watch.check().empty());
  // The same layer was passed over a moment ago. Being passed over must not count as reported, or
  // the text arriving late would go unnoticed.
  holder->addChild(label("Gold"));
  ASSERT_EQ(watch.check().size(), 1u) << "with a text to read it is one";
}

TEST_F(DialogWatchTest, ASpinnerIsSaidWhenItComesAndWhenItGoesWithHowLongItStayed) {
  desktop::SpinnerWatch spinners;
  EXPECT_EQ(spinners.check(1.0), std::nullopt);
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  engine::Node* panel = engine::Node::create();
  screen->addChild(panel);
  panel->addChild(spinner);  // over a dialog's panel, as screens put it
  EXPECT_EQ(spinners.check(1.5), std::optional<std::string>("spinner shown"));
  EXPECT_EQ(spinners.check(1.6), std::nullopt) << "said once";
  EXPECT_TRUE(spinners.showing());
  // The spinner's own flag stays on; a hidden parent is enough for it to count as gone.
  panel->setVisible(false);
  EXPECT_EQ(spinners.check(2.0), std::optional<std::string>("spinner gone after 0.50 s")) << "hidden with its panel";
  panel->setVisible(true);
  EXPECT_EQ(spinners.check(2.5), std::optional<std::string>("spinner shown"));
  spinner->removeFromParent();
  EXPECT_EQ(spinners.check(3.0), std::optional<std::string>("spinner gone after 0.50 s"));
  EXPECT_FALSE(spinners.showing());
}
