/*
 * Loads layouts through loadCCB and checks the nodes it builds: which loader made them, which
 * texts were localised and which fonts replaced. A loader passed with a class name enters the
 * shared registry and serves later loads too. Texts and fonts are settled while a layout is read,
 * so configuration and text table have to be loaded first. The language is kept between reads, so
 * each test clears it when it ends.
 */
#include "base/LoadCCB.h"

#include <gtest/gtest.h>

#include "engine/layout/LayerBuilder.h"
#include "engine/services/AppConfig.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TextLabel.h"
#include "runtime/CCControlSoundButton.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/FontConfig.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

// A confirm-dialog loader that counts the dialogs it makes.
class CountingLoader : public NodeLoader<CountingLoader, ConfirmDialog, engine::LayerBuilder> {
 public:
  // Counts the call and leaves the making to the base, so the count shows whether this loader was
  // used without changing what is built.
  engine::Node* createNode() override {
    ++made;
    return NodeLoader::createNode();
  }
  int made = 0;
};

// Every kind that takes a text, each with a "@string\" text and a table font.
const char* const kTexts = R"({ "format": 1, "root": { "class": "Layer", "children": [
  { "class": "TextLabel", "tag": 1, "props": { "text": "Won: @string\\ui_ok", "font": "Font/FZHei-B01S.ttf" } },
  { "class": "TextLabel", "tag": 2, "props": { "text": "plain words", "font": "Font/Other.ttf" } },
  { "class": "MarkupLabel", "tag": 3, "props": { "text": "@string\\ui_ok", "font": "Font/FZZongYi-M05S.ttf" } },
  { "class": "BitmapLabel", "tag": 4, "props": { "text": "@string\\ui_ok", "fontFile": "Font/Digits.fnt" } },
  { "class": "Button", "tag": 5, "props": { "title.normal": "@string\\ui_ok", "title.disabled": "@string\\ui_off",
                                            "titleFont.normal": "Font/FZZongYi-M05S.ttf" } },
  { "class": "CCControlSoundButton", "tag": 6,
    "props": { "title.normal": "@string\\ui_ok", "titleFont.normal": "Font/FZHei-B01S.ttf" } } ] } })";

struct LoadCCBTest : GameLayoutFixture {
  // The language is read once, from the configuration these tests load.
  void TearDown() override { FontConfig::getLanguage().clear(); }
  // An empty language writes no configuration entry, which is how the tests reach the default. The
  // order matters: configuration and texts are in place before loadCCB reads the layout, since
  // nodes built earlier would keep unresolved texts.
  engine::Node* readTexts(const std::string& language) {
    if (!language.empty())
      writeFile("config.plist",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                "<key>language</key><string>" +
                    language + "</string></dict></plist>");
    engine::AppConfig::shared().load("config.plist");
    loadTexts({{"ui_ok", "OK"}, {"ui_off", "Off"}});
    writeFile("CCBPublish/CCB/Texts.ccbi", kTexts);
    return loadCCB("CCBPublish/CCB/Texts.ccbi");
  }
  // Null when no direct child has the tag or when the child is of another class, so a result that
  // passes also confirms the class.
  template <class T>
  static T* child(engine::Node* root, int tag) {
    return dynamic_cast<T*>(root->childByTag(tag));
  }
};

}  // namespace

TEST_F(LoadCCBTest, MissingFileGivesNull) { EXPECT_EQ(loadCCB("CCBPublish/CCB/NoSuchLayout.ccbi"), nullptr); }

// The second load names no loader, yet the count goes from 1 to 2: the registry still uses the one
// passed before.
TEST_F(LoadCCBTest, LoaderPassedWithTheNameStaysForLaterReads) {
  engine::Retained<CountingLoader> loader = CountingLoader::loader();
  ASSERT_NE(loadCCB("CCBPublish/CCB/PickupItem2.ccbi", "ConfirmDialog", loader.get()), nullptr);
  EXPECT_EQ(loader->made, 1);
  EXPECT_EQ(engine::BuilderRegistry::shared().find("ConfirmDialog"), loader.get());
  EXPECT_NE(dynamic_cast<ConfirmDialog*>(loadCCB("CCBPublish/CCB/PlayerLevelUp.ccbi")), nullptr);
  EXPECT_EQ(loader->made, 2);
}

// The same loader is passed again when the registry is its last owner. If registering released the
// old entry before keeping the new one, the loader would be destroyed while being registered, and
// the raw pointer would dangle.
TEST_F(LoadCCBTest, PassingTheRegisteredLoaderAgainKeepsIt) {
  engine::Retained<CountingLoader> loader = CountingLoader::loader();
  loadCCB("CCBPublish/CCB/PickupItem2.ccbi", "ConfirmDialog", loader.get());
  CountingLoader* raw = loader.get();
  loader.reset();
  f.step();  // only the registry holds it now
  ASSERT_NE(loadCCB("CCBPublish/CCB/PickupItem2.ccbi", "ConfirmDialog", raw), nullptr);
  EXPECT_EQ(raw->made, 2);
}

TEST_F(LoadCCBTest, MarkedTextsAreLocalisedAndTheWordsBeforeTheMarkerDropped) {
  engine::Node* root = readTexts("");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(child<engine::TextLabel>(root, 1)->text(), "OK");
  EXPECT_EQ(child<engine::TextLabel>(root, 2)->text(), "plain words");
  EXPECT_EQ(child<engine::BitmapTextLabel>(root, 4)->text(), "OK");
  auto* button = child<engine::PushButton>(root, 5);
  EXPECT_EQ(button->title(engine::ButtonState::Normal), "OK");
  EXPECT_EQ(button->title(engine::ButtonState::Disabled), "Off");
}

TEST_F(LoadCCBTest, RichLabelsAndSoundButtonsKeepTheirTexts) {
  engine::Node* root = readTexts("");
  ASSERT_NE(root, nullptr);
  // The C++ literal and the JSON text each double the backslash, so the label really holds a
  // single one.
  EXPECT_EQ(child<engine::MarkupLabel>(root, 3)->text(), "@string\\ui_ok");
  auto* sound = child<CCControlSoundButton>(root, 6);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->title(engine::ButtonState::Normal), "@string\\ui_ok");
}

// No text table is loaded here. The fallback is the bare key, with the marker removed.
TEST_F(LoadCCBTest, MissingKeyShowsTheKey) {
  writeFile("CCBPublish/CCB/Key.ccbi", R"({ "format": 1, "root": { "class": "TextLabel",
    "props": { "text": "@string\\ui_unknown" } } })");
  auto* label = dynamic_cast<engine::TextLabel*>(loadCCB("CCBPublish/CCB/Key.ccbi"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "ui_unknown");
}

// Fonts and texts are handled separately: the markup label keeps its marked text in the test
// above, but its font is mapped here. A font outside the table passes through unchanged.
TEST_F(LoadCCBTest, ThaiMapsTheTableFontsToHelvetica) {
  engine::Node* root = readTexts("th");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(FontConfig::getLanguage(), "th");
  EXPECT_TRUE(logs.containsText("==========>language th"));
  EXPECT_EQ(child<engine::TextLabel>(root, 1)->fontName(), "Helvetica");
  EXPECT_EQ(child<engine::TextLabel>(root, 2)->fontName(), "Font/Other.ttf");
  EXPECT_EQ(child<engine::MarkupLabel>(root, 3)->fontName(), "Helvetica");
  EXPECT_EQ(child<engine::PushButton>(root, 5)->titleFont(engine::ButtonState::Normal), "Helvetica");
  // The sound button's loader is the engine's own: no font mapping.
  EXPECT_EQ(child<CCControlSoundButton>(root, 6)->titleFont(engine::ButtonState::Normal), "Font/FZHei-B01S.ttf");
}

// The same layout with no language written, so the font changes in the Thai test come from the
// language and not from the layout.
TEST_F(LoadCCBTest, WithoutALanguageEntryTheLanguageIsChineseAndFontsStay) {
  engine::Node* root = readTexts("");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(FontConfig::getLanguage(), "cn");
  EXPECT_EQ(child<engine::TextLabel>(root, 1)->fontName(), "Font/FZHei-B01S.ttf");
  EXPECT_EQ(child<engine::MarkupLabel>(root, 3)->fontName(), "Font/FZZongYi-M05S.ttf");
  EXPECT_EQ(FontConfig::getFontName("Font/Other.ttf"), "Font/Other.ttf");
}
