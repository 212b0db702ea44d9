#include "desktop/PictureTaker.h"

#include <gtest/gtest.h>

#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

using desktop::PictureTaker;

TEST(PictureTaker, FileNamesNumberTheSceneAndKeepTheClassSafe) {
  struct Case {
    int number;
    int scene;
    const char* className;
    const char* name;
  };
  const Case cases[] = {
      {1, 18, "LogoLayer", "001-scene18-LogoLayer.png"},
      {12, 2, "MainMenuScene", "012-scene2-MainMenuScene.png"},
      {3, -1, "a/../b c", "003-scene-1-a____b_c.png"},
      {4, 5, "", "004-scene5-Node.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureTaker::fileName(c.number, c.scene, c.className), c.name);
}

TEST(PictureTaker, AScreenSettlesWhenItsOpeningTimelineAndItsMotionsAreDone) {
  testing_support::FrameStepper frames;
  engine::Scene* scene = engine::Scene::create();
  engine::Stage::shared().runFirst(scene);
  engine::InputLayer* screen = engine::InputLayer::create();
  engine::Node* root = engine::Node::create();
  screen->addChild(root);
  scene->addChild(screen);
  engine::Timelines* timelines = engine::Timelines::attach(root);
  timelines->add({"Begin", 0.5f, "", {}, {}});
  frames.step();
  EXPECT_TRUE(PictureTaker::settled(screen)) << "nothing opens";

  timelines->run("Begin");
  EXPECT_FALSE(PictureTaker::settled(screen)) << "the layout root's opening timeline runs";
  frames.stepFor(0.6f);
  EXPECT_TRUE(PictureTaker::settled(screen));

  screen->runMotion(engine::motion::scaleTo(0.3f, 1.2f));
  EXPECT_FALSE(PictureTaker::settled(screen)) << "the screen itself still moves";
  frames.stepFor(0.4f);
  EXPECT_TRUE(PictureTaker::settled(screen));
}
