/*
 * Checks how nodes without their pictures are recognised, named and drawn as labelled boxes. A
 * test fills the fixture's scene, calls drawn() to render it, and then reads the fixture's picture
 * through frames() for the box edges and namePixels() for writing, or probes colours directly.
 * Both readers work on the last rendering, so drawn() has to come first and again after any change
 * to the scene. Expected boxes follow from a node's position as its centre and its size.
 */
#include "engine/render/MissingPictures.h"

#include <gtest/gtest.h>

#include "engine/layout/LayoutNames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/KindPainter.h"
#include "engine/render/LayoutFit.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TapMenu.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/support/FixtureResources.h"

using namespace engine;
using render_test::PixelProbe;

namespace {

// Shares no colour with the boxes or the white texts, so any red left in the picture must come
// from the label beneath.
const Rgb kRed{255, 0, 0};

class MissingPicturesTest : public ::testing::Test {
 protected:
  // Renders into the fixture's picture and returns that same object, not a copy, so the readers
  // below see the result too.
  Picture& drawn() {
    EXPECT_TRUE(Renderer().draw(scene, picture));
    return picture;
  }
  // Pixels of the missing boxes' frame colour: their edges.
  Rect frames() const { return PixelProbe(picture).boxOfColour(KindPainter::kMissingFrame, 8); }
  // Pixels of a name (or a caption) on a box: far lighter than its fill and its frame.
  int namePixels(const Rect& within = Rect(0, 0, 640, 960)) const {
    int n = 0;
    // Samples at pixel centres, hence the half: from 0 to 640 it reads 0.5, 1.5 and so on up to
    // 639.5.
    for (float y = within.minY() + 0.5f; y < within.maxY(); ++y)
      for (float x = within.minX() + 0.5f; x < within.maxX(); ++x)
        if (light(picture.pixelAt(Point(x, y)))) ++n;
    return n;
  }
  // All three channels must pass, so a strong single colour such as red doesn't count as writing.
  static bool light(const Rgba& p) { return p.r > 110 && p.g > 110 && p.b > 110; }
  Scene* scene = Scene::create();
  Picture picture;
};

// A sprite with a size but no frame: enough to count as missing, with no picture name to show.
Sprite* sized(const Size& size, const Point& at) {
  Sprite* s = Sprite::create();
  s->setContentSize(size);
  s->setPosition(at);
  return s;
}

}  // namespace

TEST_F(MissingPicturesTest, ADialogsMissingPanelCoversTheScreensLabelBeneathIt) {
  TextLabel* under = TextLabel::create("Screen text", "Font/Main.ttf", 30);
  under->setPosition(320, 480);
  under->setColor(kRed);
  scene->addChild(under);
  InputLayer* dialog = InputLayer::create();
  Sprite* panel = sized(Size(500, 400), Point(320, 480));  // the layout names no picture for it
  TextLabel* own = TextLabel::create("Dialog text", "Font/Main.ttf", 24);
  own->setPosition(250, 100);
  panel->addChild(own);
  dialog->addChild(panel);
  // Added after the red label, so the dialog is drawn over it.
  scene->addChild(dialog);
  PixelProbe probe(drawn());
  // An empty result box means that no strongly red pixel is left anywhere.
  EXPECT_EQ(probe.box([](const Rgba& p) { return p.r > 120 && p.g < 60 && p.b < 60; }), Rect::Zero)
      << "the red label is covered";
  // Inside the panel, which spans y 280 to 680, and away from its text, so the plain fill shows
  // here.
  EXPECT_TRUE(PixelProbe::near(picture.pixelAt(Point(320, 600)), KindPainter::kMissingFill, 2)) << "filled";
  Rect edge = frames();
  // The panel is 500 wide around x 320: 320 - 250 = 70 and 320 + 250 = 570.
  EXPECT_NEAR(edge.minX(), 70, 1);
  EXPECT_NEAR(edge.maxX(), 570, 1);
  Rect text = probe.box([](const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  EXPECT_GT(text.size.width, 60) << "the dialog's own text shows on its panel";
}

TEST_F(MissingPicturesTest, EachBoxCarriesTheNameItAskedForElseItsLayoutName) {
  struct Case {
    const char* what;
    std::function<Node*()> make;
    const char* name;
  };
  const Case cases[] = {
      {"a frame without a texture",
       [] { return Sprite::createWithFrame(SpriteFrame::create("Icon_Gold.png", nullptr, Rect(0, 0, 90, 40))); },
       "Icon_Gold.png"},
      {"a sized sprite with no picture",
       [] {
         Sprite* s = sized(Size(90, 40), Point::Zero);
         LayoutNames::attach(s)->setMember("_icon");
         return s;
       },
       "_icon"},
      {"an image item whose image is missing",
       [] {
         ImageTapItem* item = ImageTapItem::create(Sprite::create());
         LayoutNames::attach(item)->addSelector("closeClicked");
         return item;
       },
       "closeClicked"},
      {"a sized sprite nothing names", [] { return sized(Size(90, 40), Point::Zero); }, ""},
  };
  for (const Case& c : cases) {
    Node* node = c.make();
    // Asked before the node is in the scene, so the answer rests on the node itself.
    MissingPictures::Missing missing = MissingPictures::of(node);
    EXPECT_TRUE(missing.missing) << c.what;
    EXPECT_EQ(missing.name, c.name) << c.what;
    // Takes out the node of the case before, whose box and name would otherwise be measured as
    // well.
    scene->removeAllChildren();
    node->setPosition(320, 480);
    scene->addChild(node);
    drawn();
    EXPECT_GT(frames().size.width, 15) << c.what << ": its box is drawn";
    // The case with an empty name turns the check round: a box nothing names must carry no writing
    // at all.
    if (*c.name)
      EXPECT_GT(namePixels(), 10) << c.what << ": the name is written on it";
    else
      EXPECT_EQ(namePixels(), 0) << c.what;
  }
  EXPECT_FALSE(MissingPictures::of(Sprite::create()).missing) << "nothing asked for and no size";
  EXPECT_FALSE(MissingPictures::of(Node::create()).missing);
}

TEST_F(MissingPicturesTest, ALayoutsNodesOnPicturesNoSheetHoldsKeepTheirSizeAndTheNamesTheyAskedFor) {
  // Held in a local for the length of the test, because the layout is read from these fixture
  // resources.
  testing_support::FixtureResources resources("engine/layout");
  Node* root = LayoutReader().read("CCB/MissingPictures");
  ASSERT_NE(root, nullptr);
  scene->addChild(root);
  std::vector<std::string> names;
  for (const MissingPicture& m : LayoutFit::missingPictures(scene)) names.push_back(m.name);
  // The comparison includes the order, so the list must come out in this sequence and without
  // extra entries.
  EXPECT_EQ(names, (std::vector<std::string>{"Common_Btn_Close.png", "Star.png", "UI/Gone.png", "Hero_Icon.png",
                                             "Common_Dialog_Bg.png", "Common_Btn_Small.png", "Bar_Fill.png"}))
      << "the names asked for, ahead of the selectors";
  EXPECT_TRUE(LayoutFit::check(scene).empty()) << "none without a size";

  // The close item alone: its box has the layout's size, its name written on it.
  for (Node* child : root->children()) child->setVisible(child->tag() == 1);
  // The tag 1 is used on two levels: the loop above leaves one child of the root visible, this one
  // leaves one item within that child.
  for (Node* item : root->childByTag(1)->children()) item->setVisible(item->tag() == 1);
  drawn();
  Rect box = frames();
  EXPECT_NEAR(box.size.width, 88, 1);
  EXPECT_NEAR(box.size.height, 60, 1);
  EXPECT_NEAR(box.midX(), 560, 1);
  EXPECT_NEAR(box.midY(), 880, 1);
  // Counted within the measured box only, so the name has to be on it and not beside it.
  EXPECT_GT(namePixels(box), 10);
}

TEST_F(MissingPicturesTest, AnItemWithNoSizeShowsItsNameAtItsPlace) {
  ImageTapItem* item = ImageTapItem::create(Sprite::create());
  LayoutNames::attach(item)->addSelector("closeClicked");
  item->setPosition(540, 900);
  TapMenu* menu = TapMenu::create();
  // With the menu at the origin, the item's position is also its place on the screen.
  menu->setPosition(0, 0);
  menu->addChild(item);
  scene->addChild(menu);
  // The case depends on the item having no size; were it given one, the test would measure an
  // ordinary box.
  ASSERT_EQ(item->contentSize(), Size::Zero);
  drawn();
  Rect box = frames();
  EXPECT_NEAR(box.midX(), 540, 1.5);
  EXPECT_NEAR(box.midY(), 900, 1.5);
  EXPECT_GT(box.size.width, 70) << "about a small button's size";
  EXPECT_GT(namePixels(), 10);
}

TEST_F(MissingPicturesTest, AButtonDrawsItsCaptionOnItsMissingBackground) {
  PushButton* button = PushButton::create("Start", "Font/Main.ttf", 26);
  button->setPreferredSize(Size(200, 60));
  button->setPosition(320, 200);
  // Gives the button a name that could be written on the box, so that its absence below means
  // something.
  LayoutNames::attach(button)->setMember("_startButton");
  scene->addChild(button);
  PixelProbe probe(drawn());
  // The button spans x 220 to 420 and y 170 to 230. This point is 10 in from two edges: past the
  // frame and clear of the centred caption.
  EXPECT_TRUE(PixelProbe::near(picture.pixelAt(Point(230, 180)), KindPainter::kMissingFill, 2)) << "filled";
  Rect caption = probe.box([](const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  EXPECT_GT(caption.size.width, 40) << "the caption";
  EXPECT_NEAR(caption.midX(), 320, 3);
  // The area starts one pixel inside the box and covers x 221 to 281, where a name would stand but
  // the centred caption doesn't reach.
  EXPECT_EQ(namePixels(Rect(221, 171, 60, 58)), 0) << "the caption stands in for the name (a box this tall "
                                                      "has it in its top-left corner)";
}
