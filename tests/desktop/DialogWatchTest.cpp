#include "desktop/DialogWatch.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"
#include "tests/support/FrameStepper.h"

using desktop::DialogWatch;

namespace {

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

TEST_F(DialogWatchTest, DialogsAreFoundByNameNearTheTopOfTheSceneOnly) {
  DialogWatch byName([](const engine::Node* n) { return n->tag() == 7; });
  engine::Node* deep = engine::Node::create();
  engine::Node* deeper = engine::Node::create();
  engine::Node* tooDeep = engine::Node::create();
  tooDeep->setTag(7);
  deeper->addChild(tooDeep);
  deep->addChild(deeper);
  screen->addChild(deep);
  engine::Node* onScene = engine::Node::create();
  onScene->setTag(7);
  engine::Stage::shared().running()->addChild(onScene);
  std::vector<desktop::ShownDialog> shown = byName.check();
  ASSERT_EQ(shown.size(), 1u) << "three levels under the scene and no deeper";
  EXPECT_EQ(shown[0].texts, std::vector<std::string>{});

  EXPECT_TRUE(DialogWatch::isDialog(DialogLayer::create()));
  EXPECT_FALSE(DialogWatch::isDialog(engine::InputLayer::create()));
}
