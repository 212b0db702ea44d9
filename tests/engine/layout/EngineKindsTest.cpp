/*
 * Reads layout files into node trees and checks that the builder of each kind sets its properties.
 * A sheet of frames is loaded first, since layouts refer to pictures by frame name, and the reader
 * then picks a builder from the registry for each kind of node. Nodes are fetched by tag and cast
 * to the expected type. Further tests cover missing pictures, frame animation, builders derived to
 * change texts and fonts, and properties that are wrong. Problems in a layout are reported as log
 * warnings, which the captured log makes visible, while the tree is still returned.
 */
#include <gtest/gtest.h>

#include "engine/layout/BitmapLabelBuilder.h"
#include "engine/layout/ButtonBuilder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TextLabelBuilder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/Frames.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapMenu.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::FrameStepper;
using testing_support::LogCapture;

namespace {

// Shares the set-up of the layout tests. The log capture starts with the fixture, so it also holds
// the warnings of the read that a test makes later.
class EngineKindsTest : public ::testing::Test {
 protected:
  // The frames must be there before a layout is read, or its pictures would count as missing.
  // ASSERT in SetUp keeps the test body from running without them.
  void SetUp() override { ASSERT_TRUE(Frames::shared().addSheet("UI/kinds.plist")); }
  // A child that is absent and a child of another type both give null, and the failure names the
  // tag.
  template <class T>
  T* at(Node* root, int tag) {
    T* n = dynamic_cast<T*>(root->childByTag(tag));
    EXPECT_NE(n, nullptr) << "tag " << tag;
    return n;
  }
  FixtureResources resources{"engine/layout"};
  FrameStepper frames;
  LogCapture log;
};

// Stand-ins for the game's replacements: "@string\" texts become "L(key)", fonts "M(font)".
std::string localised(const std::string& text) {
  // The marker is 8 characters long, and all before it is dropped: in "Hello @string\msg_2" it
  // starts at 6, so the key is taken from 14 on and the result is "L(msg_2)". Text without the
  // marker comes back unchanged.
  std::size_t at = text.find("@string\\");
  return at == std::string::npos ? text : "L(" + text.substr(at + 8) + ")";
}

// Changes the value and then calls the base builder, which does the actual setting. Properties
// without an override, such as the font size, keep their usual path.
class LocalisingLabelBuilder : public TextLabelBuilder {
 public:
  void applyText(Node* node, const std::string& name, const std::string& text) override {
    TextLabelBuilder::applyText(node, name, localised(text));
  }
  void applyFontName(Node* node, const std::string& name, const std::string& font) override {
    TextLabelBuilder::applyFontName(node, name, "M(" + font + ")");
  }
};

// Overrides the text hook only, so the font file reaches the label as the layout gives it.
class LocalisingBitmapBuilder : public BitmapLabelBuilder {
 public:
  void applyText(Node* node, const std::string& name, const std::string& text) override {
    BitmapLabelBuilder::applyText(node, name, localised(text));
  }
};

// The same hook serves the titles of all button states. The property name is passed on untouched,
// because the base builder needs it to tell which state is meant.
class LocalisingButtonBuilder : public ButtonBuilder {
 public:
  void applyText(Node* node, const std::string& name, const std::string& text) override {
    ButtonBuilder::applyText(node, name, localised(text));
  }
  void applyFontName(Node* node, const std::string& name, const std::string& font) override {
    ButtonBuilder::applyFontName(node, name, "M(" + font + ")");
  }
};

}  // namespace

TEST_F(EngineKindsTest, EveryEngineKindTakesItsProperties) {
  Node* root = LayoutReader().read("CCB/EngineKinds");
  ASSERT_NE(root, nullptr) << log.dump();
  // No warning means that no property in the file was unknown or of a wrong type, which the value
  // checks below would not show by themselves.
  EXPECT_FALSE(log.contains(LogLevel::Warn, "engine", "layout")) << log.dump();
  auto* layer = dynamic_cast<InputLayer*>(root);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isTouchEnabled());

  auto* sprite = at<Sprite>(root, 1);
  EXPECT_EQ(sprite->frame(), Frames::shared().frame("Panel.png"));
  EXPECT_TRUE(sprite->flipX());
  // The sprite takes the size of its frame, unlike the nine-patch below, which is stretched to the
  // size in the file.
  EXPECT_EQ(sprite->contentSize(), Size(40, 30));
  EXPECT_EQ(at<Sprite>(root, 2)->contentSize(), Size(64, 32));

  auto* patch = at<NinePatch>(root, 3);
  EXPECT_EQ(patch->frame(), Frames::shared().frame("Panel.png"));
  EXPECT_EQ(patch->contentSize(), Size(200, 80)) << "the file's size is the preferred size";
  EXPECT_EQ(patch->insets().r, 6);

  auto* label = at<TextLabel>(root, 4);
  // The plain builder leaves the marker in the text; replacing it is up to derived builders.
  EXPECT_EQ(label->text(), "Hello @string\\msg_2");
  EXPECT_EQ(label->fontName(), "Font/Main.ttf");
  EXPECT_EQ(label->fontSize(), 26);
  EXPECT_EQ(label->dimensions(), Size(440, 0));
  EXPECT_EQ(label->hAlign(), HAlign::Center);
  EXPECT_EQ(label->vAlign(), VAlign::Bottom);
  EXPECT_EQ(at<BitmapTextLabel>(root, 5)->fontFile(), "Font/Digits.fnt");
  EXPECT_EQ(at<MarkupLabel>(root, 6)->plainText(), "Red text");

  auto* menu = at<TapMenu>(root, 7);
  EXPECT_FALSE(menu->isEnabled());
  // The item is a child of the menu, so its tag is looked up there and may repeat one used under
  // the root.
  auto* item = dynamic_cast<ImageTapItem*>(menu->childByTag(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->normalImage()->contentSize(), Size(10, 10));
  // The two images differ in size, which shows that the normal and the selected picture were not
  // mixed up.
  EXPECT_EQ(item->selectedImage()->contentSize(), Size(12, 12));
  EXPECT_NE(item->disabledImage(), nullptr);

  auto* button = at<PushButton>(root, 8);
  EXPECT_EQ(button->title(ButtonState::Normal), "@string\\ok");
  EXPECT_EQ(button->title(ButtonState::Highlighted), "Pressed");
  EXPECT_EQ(button->titleFont(ButtonState::Normal), "Font/Main.ttf");
  EXPECT_EQ(button->titleSize(ButtonState::Normal), 20);
  EXPECT_EQ(button->titleColor(ButtonState::Disabled), (Rgb{1, 2, 3}));
  // The background is a nine-patch and not a sprite, so it can stretch to the button's preferred
  // size.
  EXPECT_NE(dynamic_cast<NinePatch*>(button->background(ButtonState::Normal)), nullptr);
  EXPECT_FALSE(button->zoomOnTouchDown());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->preferredSize(), Size(120, 50));

  auto* area = at<ScrollArea>(root, 9);
  EXPECT_EQ(area->viewSize(), Size(300, 400));
  EXPECT_EQ(area->container()->contentSize(), Size(300, 900));
  EXPECT_EQ(area->direction(), ScrollDirection::Vertical);
  EXPECT_NE(area->container()->childByTag(91), nullptr) << "children go into the container";

  auto* particles = at<ParticleEmitter>(root, 10);
  EXPECT_EQ(particles->file(), "UI/spark.plist");
  EXPECT_EQ(particles->positionType(), ParticlePositionType::Grouped);

  auto* progress = at<ProgressFill>(root, 11);
  EXPECT_EQ(progress->sprite()->frame(), Frames::shared().frame("Star.png"));
  EXPECT_EQ(progress->type(), ProgressType::Bar);
  EXPECT_EQ(progress->midpoint(), Point(0, 0.5f));
  EXPECT_EQ(progress->barChangeRate(), Point(1, 0));
  EXPECT_EQ(progress->percentage(), 40);
  EXPECT_EQ(at<ColorLayer>(root, 12)->fill(), (Rgba{1, 2, 3, 100}));
}

// The picture an image node asked for, when no sheet or file holds it.
std::string askedFor(Node* image) {
  // Any other node, or null, ends in a text that equals no picture name, so a wrong node type
  // shows up as a readable mismatch.
  if (auto* sprite = dynamic_cast<Sprite*>(image)) return sprite->missingImage();
  if (auto* patch = dynamic_cast<NinePatch*>(image)) return patch->missingImage();
  return "(not an image node)";
}

TEST_F(EngineKindsTest, ANodeWhosePictureIsMissingKeepsItsSizeAndTheNameItAskedFor) {
  Node* root = LayoutReader().read("CCB/MissingPictures");
  ASSERT_NE(root, nullptr) << log.dump();
  auto* menu = at<TapMenu>(root, 1);
  // Looks the item up anew on each call, so a tag stands for the same item throughout the test.
  auto item = [menu](int tag) { return dynamic_cast<ImageTapItem*>(menu->childByTag(tag)); };
  struct Case {
    const char* what;
    Node* node;
    Node* image;
    Size size;
    const char* asked;
  };
  // The size is checked on the node that the layout places, the name on the image that asked for
  // the picture. For a sprite and a nine-patch these are the same node; an item, a button and a
  // progress fill hold the image inside.
  const Case cases[] = {
      {"an item on a frame no sheet holds", item(1), item(1)->normalImage(), Size(88, 60), "Common_Btn_Close.png"},
      {"its selected image", item(1), item(1)->selectedImage(), Size(88, 60), "Common_Btn_Close.png"},
      {"an item on a texture not there", item(3), item(3)->normalImage(), Size(88, 60), "UI/Gone.png"},
      {"a sprite", root->childByTag(2), root->childByTag(2), Size(50, 40), "Hero_Icon.png"},
      {"a nine-patch", root->childByTag(3), root->childByTag(3), Size(300, 200), "Common_Dialog_Bg.png"},
      {"a button's background", root->childByTag(4),
       dynamic_cast<PushButton*>(root->childByTag(4))->background(ButtonState::Normal), Size(120, 50),
       "Common_Btn_Small.png"},
      {"a progress fill's sprite", root->childByTag(5), dynamic_cast<ProgressFill*>(root->childByTag(5))->sprite(),
       Size(200, 20), "Bar_Fill.png"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.what;
    ASSERT_NE(c.image, nullptr) << c.what;
    EXPECT_EQ(c.node->contentSize(), c.size) << c.what << ": the layout's size stays";
    EXPECT_EQ(askedFor(c.image), c.asked) << c.what;
  }
  // The loss is not silent: the log names the frame that was not found.
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "no sprite frame \"Common_Btn_Close.png\""));

  ImageTapItem* found = item(2);
  EXPECT_EQ(found->contentSize(), Size(10, 10)) << "a picture that is there gives its size, as before";
  EXPECT_EQ(askedFor(found->normalImage()), "");
  // An empty sprite has no size to give, so the item keeps 10 by 10 instead of shrinking to
  // nothing.
  found->setNormalImage(Sprite::create());
  EXPECT_EQ(found->contentSize(), Size(10, 10)) << "an image without a size leaves the item's";
  // The size from the layout only fills in while the picture is missing. A real one replaces it,
  // so 88 by 60 becomes 12 by 12.
  item(1)->setNormalImage(Sprite::createWithFrame("Star_On.png"));
  EXPECT_EQ(item(1)->contentSize(), Size(12, 12)) << "a picture set later gives its size";
  auto* sprite = at<Sprite>(root, 2);
  // Setting a real frame also clears the remembered name, so an empty name means that nothing is
  // missing.
  sprite->setFrame(Frames::shared().frame("Panel.png"));
  EXPECT_EQ(sprite->missingImage(), "") << "a picture set later is no longer missing";
}

TEST_F(EngineKindsTest, FrameTracksSwapTheSpriteFrame) {
  Stage::shared().runFirst(Scene::create());
  frames.step();
  Node* root = LayoutReader().read("CCB/EngineKinds");
  ASSERT_NE(root, nullptr);
  // The tree goes under the running scene, so that the stage's steps reach it and move its
  // timeline on.
  Stage::shared().running()->addChild(root);
  Timelines::of(root)->run("Swap");
  auto* sprite = dynamic_cast<Sprite*>(root->childByTag(1));
  // No step has passed since run, so the first key of the track is applied at once. The second
  // frame appears within the next 0.2 seconds.
  EXPECT_EQ(sprite->frame(), Frames::shared().frame("Star.png"));
  frames.stepFor(0.2f);
  EXPECT_EQ(sprite->frame(), Frames::shared().frame("Star_On.png"));
}

TEST_F(EngineKindsTest, DerivedBuildersChangeTextsFontsAndTitlesThroughTheTypedHooks) {
  // The builders must be registered before the read, which looks them up by kind name. Adding
  // under a name that is taken replaces the builder for that kind alone.
  BuilderRegistry::shared().add("TextLabel", NodeBuilder::make<LocalisingLabelBuilder>());
  BuilderRegistry::shared().add("BitmapLabel", NodeBuilder::make<LocalisingBitmapBuilder>());
  BuilderRegistry::shared().add("Button", NodeBuilder::make<LocalisingButtonBuilder>());
  Node* root = LayoutReader().read("CCB/EngineKinds");
  ASSERT_NE(root, nullptr);
  auto* label = at<TextLabel>(root, 4);
  EXPECT_EQ(label->text(), "L(msg_2)") << "words before the marker are dropped";
  EXPECT_EQ(label->fontName(), "M(Font/Main.ttf)");
  EXPECT_EQ(label->fontSize(), 26) << "the rest as the kind's builder";
  EXPECT_EQ(at<BitmapTextLabel>(root, 5)->text(), "L(digits)");
  EXPECT_EQ(at<BitmapTextLabel>(root, 5)->fontFile(), "Font/Digits.fnt");
  EXPECT_EQ(at<MarkupLabel>(root, 6)->fontName(), "Font/Main.ttf") << "other kinds keep their builders";
  auto* button = at<PushButton>(root, 8);
  EXPECT_EQ(button->title(ButtonState::Normal), "L(ok)");
  // This title has no marker, so it passes through the same hook unchanged.
  EXPECT_EQ(button->title(ButtonState::Highlighted), "Pressed");
  EXPECT_EQ(button->titleFont(ButtonState::Normal), "M(Font/Main.ttf)");
}

TEST_F(EngineKindsTest, UnknownAndWronglyTypedPropertiesAreLoggedAndIgnored) {
  Node* root = LayoutReader().read("malformed/Warnings");
  ASSERT_NE(root, nullptr) << "a file with ignored parts is still read";
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine",
                           "layout malformed/Warnings.ccbi: /root: \"ColorLayer\" has no property \"noSuchProp\""));
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "layout malformed/Warnings.ccbi: /root: \"tag\" must be"));
  // The tag of a wrong type is skipped, so the node keeps -1, the value it has without a tag.
  EXPECT_EQ(root->tag(), -1);
  // Reading goes on after the bad properties, and both children are still built.
  EXPECT_EQ(root->childCount(), 2u);
}
