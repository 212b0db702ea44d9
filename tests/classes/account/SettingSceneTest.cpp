// The settings screen: the buttons the channel and the zone allow, in order and two per row, their actions
// one frame after the touch, and the music and sound switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/SettingScene.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/services/Settings.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "runtime/WebScene.h"
#include "shop/ConvertKeyLayer.h"
#include "shop/SystemNoticeLayer.h"
#include "tests/classes/account/AccountScreenFixture.h"
#include "tests/support/WebViewRecorder.h"

namespace {

// Each path lists node tags from the screen down to one button, for nodeByTagPath to follow.
const std::initializer_list<int> kMusicOn = {4};
const std::initializer_list<int> kMusicOff = {5};
const std::initializer_list<int> kSoundOn = {7};
const std::initializer_list<int> kSoundOff = {8};
const std::initializer_list<int> kCloseItem = {10, 1};

// Opens the settings screen on top of a running scene and reads it back by tag. SetUp allows every
// service on the channel apple, so unless a test changes it the rows are user centre 0, gift code
// 1, notices 2 and log out 3.
struct SettingScreen : AccountScreenFixture {
  JavaChannel channel;

  void SetUp() override {
    AccountScreenFixture::SetUp();
    channel.flag("apple");
    // These settings decide which buttons appear; a test that wants others overrides them before
    // it calls open().
    channel.supports(true, true);
    WorldParPrototype::shared().redeemcode = true;
  }
  // The screen pushed over the running scene, as the hub does.
  SettingScene* open() {
    engine::Scene* pushed = GameManager::sharedGameManager()->pushSceneWithID(kSceneSetting, kTransitionNone);
    EXPECT_NE(pushed, nullptr);
    // Lets the pushed scene become the running one, since top() looks only there.
    f.stepFrames(2);
    return top();
  }
  static SettingScene* top() {
    engine::Scene* scene = engine::Stage::shared().running();
    // An empty scene is handled before front(), which needs at least one child; a scene of another
    // kind gives null from the cast.
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<SettingScene*>(scene->children().front());
  }
  static std::vector<std::string> titles(SettingScene* s) {
    std::vector<std::string> out;
    for (const auto& item : s->items()) out.push_back(item->title());
    return out;
  }
  static engine::Node* row(SettingScene* s, int index) {
    engine::ListCell* cell = s->grid()->cellAtIndex(index);
    return cell ? cell->childByTag(SettingScene::kRowTag) : nullptr;
  }
  static engine::PushButton* rowButton(SettingScene* s, int index) {
    return dynamic_cast<engine::PushButton*>(row(s, index)->childByTag(SettingScene::kRowButtonTag));
  }
  static engine::PushButton* button(SettingScene* s, std::initializer_list<int> path) {
    return dynamic_cast<engine::PushButton*>(nodeByTagPath(s, path));
  }
};

struct ItemsCase {
  const char* channel;
  bool userCenter, logout, redeemCode;
  std::vector<std::string> titles;
  // Makes gtest print the channel name for a failing case instead of the raw bytes of the struct.
  friend void PrintTo(const ItemsCase& c, std::ostream* os) { *os << c.channel; }
};

class SettingItems : public SettingScreen, public ::testing::WithParamInterface<ItemsCase> {};

}  // namespace

TEST_F(SettingScreen, TheChannel91WithEveryServiceOffersFiveButtonsInOrderTwoPerRow) {
  // Replaces apple from SetUp; this channel adds the Forum button between user centre and gift
  // code.
  channel.flag("91");
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(titles(s), (std::vector<std::string>{"User centre", "Forum", "Gift code", "Notices", "Log out"}));
  ASSERT_NE(s->grid(), nullptr);
  EXPECT_EQ(s->grid()->columns(), 2);
  EXPECT_EQ(s->grid()->cellCount(), 5);
  EXPECT_EQ(s->grid()->cellFrame(1).origin.x, SettingScene::kCellWidth);
  // Cell 2 starts the second row, one cell height below cell 0, as y grows upwards.
  EXPECT_EQ(s->grid()->cellFrame(2).origin.y + SettingScene::kCellHeight, s->grid()->cellFrame(0).origin.y);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(textOf(row(s, i)->childByTag(SettingScene::kRowLabelTag)), titles(s)[i]);
    EXPECT_TRUE(rowButton(s, i)->isEnabled());
  }
}

TEST_P(SettingItems, FollowTheChannelsServicesAndTheZonesSwitch) {
  channel.flag(GetParam().channel);
  channel.supports(GetParam().userCenter, GetParam().logout);
  WorldParPrototype::shared().redeemcode = GetParam().redeemCode;
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(titles(s), GetParam().titles);
}

// Notices appears in each case. The first two differ only in redeemCode, which adds Gift code, and
// the last shows Forum following the channel 91 with the user centre off. The index is part of the
// test name because apple occurs twice and gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(Channels, SettingItems,
                         ::testing::Values(ItemsCase{"apple", false, false, false, {"Notices"}},
                                           ItemsCase{"apple", false, false, true, {"Gift code", "Notices"}},
                                           ItemsCase{"QQ", true, false, false, {"User centre", "Notices"}},
                                           ItemsCase{"91", false, true, false, {"Forum", "Notices", "Log out"}}),
                         [](const auto& info) { return std::string(info.param.channel) + std::to_string(info.index); });

TEST_F(SettingScreen, ATouchedButtonActsOnTheFrameAfter) {
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  engine::Point centre = testing_support::worldCentre(row(s, 0));
  // Touch down and up are sent apart so the highlight can be seen between them.
  touches.down(1, centre);
  EXPECT_TRUE(rowButton(s, 0)->isHighlighted());
  touches.up(1, centre);
  EXPECT_FALSE(rowButton(s, 0)->isHighlighted());
  EXPECT_EQ(JavaChannel::count("enterUserCenter"), 0) << "not inside the touch";
  f.step();
  EXPECT_EQ(JavaChannel::count("enterUserCenter"), 1);
  touches.tapNode(row(s, 3));  // user centre, gift code, notices, log out
  f.step();
  EXPECT_EQ(JavaChannel::count("logout"), 1);
}

TEST_F(SettingScreen, TheSwitchesShowTheStoredStateAndMusicOffSurvivesARestart) {
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(button(s, kMusicOn)->isEnabled()) << "music is on: its own button is the selected one";
  EXPECT_TRUE(button(s, kMusicOff)->isEnabled());
  // The switch is a pair of buttons in which the disabled one shows the current state, so a tap on
  // the enabled one swaps the two.
  touches.tapNode(button(s, kMusicOff));
  EXPECT_TRUE(button(s, kMusicOn)->isEnabled());
  EXPECT_FALSE(button(s, kMusicOff)->isEnabled());
  // Sound is turned off and on again, so it ends as it began, while music stays off; the reload
  // below must tell the two apart.
  touches.tapNode(button(s, kSoundOff));
  touches.tapNode(button(s, kSoundOn));
  EXPECT_FALSE(button(s, kSoundOn)->isEnabled());

  // Drops what is only in memory, so the values read next are the ones that reached the disk.
  engine::Settings::shared().reloadFromDisk();
  EXPECT_FALSE(GameManager::sharedGameManager()->isBGMEnable());
  EXPECT_TRUE(GameManager::sharedGameManager()->isSoundEnable());
  // Taken before the close, since s must not be used once the screen is gone.
  engine::WeakRef<SettingScene> first(s);
  touches.tapNode(nodeByTagPath(s, kCloseItem));
  f.stepFor(1.0f);
  // The closed screen is gone (a new one may well take its address).
  EXPECT_EQ(first.get(), nullptr);
  SettingScene* again = open();
  ASSERT_NE(again, nullptr);
  // The new screen is built from the stored setting: with music off, the off button is the
  // disabled one.
  EXPECT_TRUE(button(again, kMusicOn)->isEnabled());
  EXPECT_FALSE(button(again, kMusicOff)->isEnabled());
}

TEST_F(SettingScreen, CloseGoesBackToTheScreenBeneath) {
  engine::Scene* beneath = engine::Stage::shared().running();
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  touches.tapNode(nodeByTagPath(s, kCloseItem));
  f.stepFor(1.0f);
  EXPECT_EQ(engine::Stage::shared().running(), beneath);
}

TEST_F(SettingScreen, TheNoticesButtonShowsTheFilesNoticesAndTheBoardGoesBack) {
  // Written before the touch so the button finds a file to show; the next test leaves it out and
  // stays on the screen.
  writeFile(SettingScene::kNoticesFile, R"([{"flag":"","title":"Hello","systemNotice":"World"}])");
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  touches.tapNode(row(s, 2));  // user centre, gift code, notices, log out
  f.stepFor(1.0f);
  engine::Scene* board = engine::Stage::shared().running();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->tag(), kSceneSystemNotice);
  auto* notices = dynamic_cast<SystemNoticeLayer*>(board->children().front());
  ASSERT_NE(notices, nullptr);
  ASSERT_EQ(notices->shownNotices().size(), 1u);
  EXPECT_EQ(notices->shownNotices()[0].first, "Hello");
  notices->closeClicked(nullptr, 32);
  f.stepFor(1.0f);
  EXPECT_EQ(top(), s);
}

TEST_F(SettingScreen, WithoutTheNoticesFileTheNoticesButtonDoesNothing) {
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  touches.tapNode(row(s, 2));
  f.stepFor(1.0f);
  EXPECT_EQ(top(), s);
}

TEST_F(SettingScreen, TheGiftCodeButtonOpensItsDialogBesideTheScreen) {
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  touches.tapNode(row(s, 1));
  f.step();
  bool opened = false;
  // The dialog is added to the scene as a sibling of the screen, so the search goes through the
  // parent's children; dynamic_cast gives null for the others.
  for (engine::Node* child : s->parent()->children()) opened = opened || dynamic_cast<ConvertKeyLayer*>(child);
  EXPECT_TRUE(opened);
}

TEST_F(SettingScreen, TheWebPageButtonOpensTheGamesPage) {
  testing_support::WebViewRecorder webView;
  channel.flag("91");
  // With user centre off, Forum is the first item for this channel, which is why row 0 is touched
  // below.
  channel.supports(false, false);
  tolvask::PlatformSdk::shared()->_init("91", "http://127.0.0.1:1/json", 1001, 3, "1.0.0");
  tolvask::PlatformSdk::getData()->gameData = std::make_unique<tolvask::CSA_PlatGameData>();
  // The page shown is this address with /jump18183.html added.
  tolvask::PlatformSdk::getData()->gameData->f_websit = "http://web.example/games";
  SettingScene* s = open();
  ASSERT_NE(s, nullptr);
  touches.tapNode(row(s, 0));
  f.step();
  EXPECT_EQ(webView.shown(), std::vector<std::string>{"http://web.example/games/jump18183.html"});
}
