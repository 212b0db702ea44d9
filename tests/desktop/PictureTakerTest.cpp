#include "desktop/PictureTaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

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

TEST(PictureTaker, EachFindingOfThePictureCheckIsATranscriptLine) {
  testing_support::FrameStepper frames;
  testing_support::TempWritableDir dir;
  engine::Scene* scene = engine::Scene::create();
  engine::Stage::shared().runFirst(scene);
  engine::ColorLayer* offScreen = engine::ColorLayer::create(engine::Rgba{255, 0, 0, 255});
  offScreen->setContentSize(engine::Size(50, 50));
  offScreen->setPosition(700, 100);
  scene->addChild(offScreen);
  frames.step();

  std::ostringstream out;
  auto transcript = std::make_shared<desktop::Transcript>(out);
  PictureTaker pictures("", desktop::PictureAt{0.1, dir.path() + "screen.png"}, transcript);
  ASSERT_TRUE(pictures.prepare());
  pictures.afterFrame(0.2);
  const std::string text = out.str();
  EXPECT_NE(text.find("picture check screen.txt: 1 finding"), std::string::npos) << text;
  EXPECT_NE(text.find("picture finding screen.png: off screen: "), std::string::npos) << text;
}
