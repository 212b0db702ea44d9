/*
 * Builds a small scene by hand and reads the picture report made of it, first the one-line summary
 * and then the full text. The scene is set up to give one overlap and one missing picture, so both
 * kinds of entry show in the same report. The path test needs no scene, because the report's file
 * name is worked out from the picture's name alone.
 */
#include "desktop/PictureReport.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextLabel.h"

using desktop::PictureReport;

TEST(PictureReport, ListsTheFindingsThenTheMissingPicturesOfTheDrawnScreen) {
  engine::Scene* scene = engine::Scene::create();
  // Both labels get the same position, so the later child covers the earlier one.
  for (const char* text : {"Put on", "Take off"}) {
    engine::TextLabel* label = engine::TextLabel::create(text, "", 24);
    label->setPosition(320, 480);
    scene->addChild(label);
  }
  engine::Sprite* icon = engine::Sprite::createWithFrame(
      engine::SpriteFrame::create("Icon_Gold.png", nullptr, engine::Rect(0, 0, 40, 40)));
  icon->setPosition(100, 100);
  scene->addChild(icon);
  PictureReport report = PictureReport::of(scene);
  EXPECT_EQ(report.summary(), "1 finding, 1 missing picture");
  std::string text = report.text("004-scene2-Hub.png");
  EXPECT_EQ(text.rfind("picture check of 004-scene2-Hub.png: 1 finding, 1 missing picture\n", 0), 0u) << text;
  EXPECT_NE(text.find("overlap: Scene/TextLabel[1]: text \"Take off\" is drawn over text \"Put on\""),
            std::string::npos)
      << text;
  // The number counts all the scene's children, not those of one type: the sprite comes after two
  // labels and is therefore 2.
  EXPECT_NE(text.find("  Scene/Sprite[2]: Icon_Gold.png\n"), std::string::npos) << text;
  EXPECT_LT(text.find("overlap:"), text.find("missing pictures")) << "the findings first";
}

// Only a .png ending is replaced. Other names get .txt added at the end, and the dot in the folder
// p.d is not taken for an ending.
TEST(PictureReport, LiesBesideItsPicture) {
  EXPECT_EQ(PictureReport::pathFor("/tmp/p/005-scene2-Hub.png"), "/tmp/p/005-scene2-Hub.txt");
  EXPECT_EQ(PictureReport::pathFor("/tmp/p.d/logo"), "/tmp/p.d/logo.txt");
  EXPECT_EQ(PictureReport::pathFor("shot.jpeg"), "shot.jpeg.txt");
}
