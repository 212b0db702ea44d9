/*
 * Follows a picture from its file name, through the wait for a still screen, to the lines that its
 * check leaves in the transcript. The waiting tests step a real stage for the motions but hand
 * PictureTaker its times directly, so a time limit can be reached without running that many
 * frames. A picture is due only after sceneEntered or at a preset time, and afterFrame is the call
 * that takes it.
 */
#include "desktop/PictureTaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "desktop/NetActivity.h"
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
  // The number is padded to three digits, while the scene id is printed as it is, even -1. Each
  // character unfit for a file name becomes one underscore: in "a/../b c" the four characters
  // "/../" give four and the space gives one. An empty class name falls back to Node.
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
  // 0.6 seconds outlast the 0.5 of the timeline. The timeline sits on the screen's child, so
  // settled has to look below the screen itself.
  frames.stepFor(0.6f);
  EXPECT_TRUE(PictureTaker::settled(screen));

  screen->runMotion(engine::motion::scaleTo(0.3f, 1.2f));
  EXPECT_FALSE(PictureTaker::settled(screen)) << "the screen itself still moves";
  frames.stepFor(0.4f);
  EXPECT_TRUE(PictureTaker::settled(screen));
}

TEST(PictureTaker, AScreensPictureWaitsForTheDialogsOverItAndForTheAnswersItAskedFor) {
  testing_support::FrameStepper frames;
  testing_support::TempWritableDir dir;
  engine::Scene* scene = engine::Scene::create();
  engine::Stage::shared().runFirst(scene);
  engine::InputLayer* screen = engine::InputLayer::create();
  engine::InputLayer* dialog = engine::InputLayer::create();
  scene->addChild(screen);
  scene->addChild(dialog);
  frames.step();

  engine::Node* panel = engine::Node::create();
  engine::Node* frame = engine::Node::create();
  dialog->addChild(panel);
  panel->addChild(frame);
  // The motion runs two levels below the dialog, and the dialog is a sibling of the screen.
  // Looking at the screen's own tree, or at the dialog node alone, would miss it.
  frame->runMotion(engine::motion::moveTo(0.3f, engine::Point(0, 100)));
  EXPECT_FALSE(PictureTaker::sceneSettled(scene, screen)) << "the dialog's panel over it still slides in";
  frames.stepFor(0.4f);
  EXPECT_TRUE(PictureTaker::sceneSettled(scene, screen));

  std::ostringstream out;
  auto activity = std::make_shared<desktop::NetActivity>();
  // With a folder and no preset time, each scene entered asks for a picture. The activity object
  // is shared, so the begin and end calls made below are seen by the taker.
  PictureTaker pictures(dir.path() + "pictures", std::nullopt, std::make_shared<desktop::Transcript>(out), activity);
  ASSERT_TRUE(pictures.prepare());
  pictures.sceneEntered({7, "InputLayer"}, 0);
  pictures.afterFrame(0.1);
  pictures.afterFrame(0.2);
  EXPECT_TRUE(pictures.waiting()) << "the screen may not have asked for its data yet";
  activity->begin();  // now it does
  pictures.afterFrame(0.6);
  EXPECT_TRUE(pictures.waiting()) << "no picture while the answer is out";
  activity->end();
  // The end call came before this frame, yet the picture is held for one frame more. Taken at 0.7
  // it could still show the screen as it was before the answer.
  pictures.afterFrame(0.7);
  EXPECT_TRUE(pictures.waiting()) << "the answer is handled in this frame: the next one shows it";
  pictures.afterFrame(0.8);
  EXPECT_FALSE(pictures.waiting());
  EXPECT_EQ(pictures.taken(), 1);

  activity->begin();  // an answer that never comes holds the picture only so long
  pictures.sceneEntered({7, "InputLayer"}, 1);
  // The limit runs from the time given to sceneEntered, here 1, and not from the start of the
  // request. Half of it is too early, and the whole of it releases the picture although begin has
  // no matching end.
  pictures.afterFrame(1 + PictureTaker::kSettleSeconds / 2);
  EXPECT_TRUE(pictures.waiting());
  pictures.afterFrame(1 + PictureTaker::kSettleSeconds);
  EXPECT_EQ(pictures.taken(), 2);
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
  // An empty folder with a preset time gives a single picture. The frame at 0.2 is the first one
  // past 0.1, so one afterFrame call is enough and no scene has to be announced.
  PictureTaker pictures("", desktop::PictureAt{0.1, dir.path() + "screen.png"}, transcript);
  ASSERT_TRUE(pictures.prepare());
  pictures.afterFrame(0.2);
  const std::string text = out.str();
  // The count line names the .txt report, whereas each finding line names the .png it was found
  // in.
  EXPECT_NE(text.find("picture check screen.txt: 1 finding"), std::string::npos) << text;
  EXPECT_NE(text.find("picture finding screen.png: off screen: "), std::string::npos) << text;
}
