/*
 * Calls the click handlers of the shop's dialogs, notice board, reward tips and activity button
 * directly, without touch input, then checks labels, visibility, parent links and callback counts.
 * The fixture makes a new scene running before each test, and a test adds its node to that scene
 * when parent or frame behaviour matters. Callbacks wrapped by CallbackHelper run on a later
 * frame, so tests press first and step frames before counting. User, Stage, Files and the
 * prototype tables are shared by the whole process, so a test sets the user fields it depends on.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameLoaders.h"
#include "base/CallbackHelper.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Sprite.h"
#include "runtime/GemNotEnoughDialog.h"
#include "runtime/HeroRarity.h"
#include "shop/ActivityButton.h"
#include "shop/ArenaOrDailyReward.h"
#include "shop/ContinueRewardLayer.h"
#include "shop/ConvertKeyLayer.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/MOTDThing.h"
#include "shop/RestoreEnergyLayer.h"
#include "shop/SystemNoticeLayer.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

using engine::Stage;

namespace {

// Uses EXPECT because an ASSERT cannot return from a function that yields a value; bad JSON is
// reported with its text and the test goes on.
Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// Carries no behaviour; the Notifier only needs a reference-counted object to register a handler
// under.
class Observer : public engine::RefCounted {};

// The packaged layouts with the start-up loaders, on a running scene.
struct ShopDialogsTest : ::testing::Test {
  // The scene is read back only after one frame has been stepped, once the Stage has taken up what
  // runFirst was given.
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({""});
    game_loaders::registerStartupLoaders();
    Stage::shared().runFirst(engine::Scene::create());
    f.step();
    scene = Stage::shared().running();
  }
  testing_support::FrameStepper f;
  engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(ShopDialogsTest, GemNotEnoughShowsPriceOwnedAndMissing) {
  // With a price of 120 and 45 owned, the missing amount is 120 - 45 = 75, so the labels tagged 3,
  // 4 and 5 read 120, 45 and 75.
  GemNotEnoughDialog* dialog = GemNotEnoughDialog::make(120, 45);
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> labels;
  // Each tag is a one-character string turned into a number by subtracting '0', so "3" gives 3; a
  // tag of two digits would not work here.
  for (const char* tagPath : {"3", "4", "5"}) {
    auto* label = dynamic_cast<engine::TextLabel*>(dialog->childByTag(1)->childByTag(tagPath[0] - '0'));
    ASSERT_NE(label, nullptr);
    labels.push_back(label->text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"120", "45", "75"}));
}

TEST_F(ShopDialogsTest, GemNotEnoughRunsThePressedButtonsCallbackOnce) {
  using Press = void (GemNotEnoughDialog::*)(engine::Node*, int);
  struct Case {
    Press press;
    bool autoRemove;
    // Expected totals after the same button has been pressed twice, so a 1 also proves that the
    // repeated press was ignored.
    int confirms, backs;
  } cases[] = {
      {&GemNotEnoughDialog::confirmClicked, true, 1, 0},
      {&GemNotEnoughDialog::backClicked, true, 0, 1},
      {&GemNotEnoughDialog::confirmClicked, false, 1, 0},
  };
  for (const Case& c : cases) {
    // The handle keeps the dialog alive after it has left the scene, because its parent and
    // visibility are still read then.
    engine::Retained<GemNotEnoughDialog> dialog(GemNotEnoughDialog::make(120, 45));
    ASSERT_NE(dialog.get(), nullptr);
    int confirms = 0, backs = 0, completions = 0;
    dialog->setConfirmCallback(CallbackHelper::create([&] { ++confirms; }));
    dialog->setBackCallback(CallbackHelper::create([&] { ++backs; }));
    dialog->setAutoRemoveFromParentUponConfirm(c.autoRemove);
    dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++completions; }));
    scene->addChild(dialog.get());
    dialog->show(0);
    f.stepFrames(2);
    (dialog.get()->*c.press)(nullptr, 32);
    // The press hides the dialog at once while both counts are still 0. The second press below
    // therefore lands before the first callback has run, which is the moment a double run could
    // happen.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(confirms + backs, 0) << "callbacks run on the next frame";
    (dialog.get()->*c.press)(nullptr, 32);
    f.stepFrames(2);
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(backs, c.backs);
    // Only a lower bound is checked, so the exact number of completions is left open.
    EXPECT_GE(completions, 1);
    // The parent must be gone exactly when auto-removal was on. In the third case the dialog is
    // still a child of the scene, so it is removed by hand before the loop ends.
    EXPECT_EQ(dialog->parent() == nullptr, c.autoRemove);
    dialog->removeFromParent(true);
  }
}

TEST_F(ShopDialogsTest, GemNotEnoughBackWithoutACallbackOnlyCloses) {
  engine::Retained<GemNotEnoughDialog> dialog(GemNotEnoughDialog::make(10, 0));
  int confirms = 0;
  dialog->setConfirmCallback(CallbackHelper::create([&] { ++confirms; }));
  dialog->setAutoRemoveFromParentUponConfirm(true);
  scene->addChild(dialog.get());
  // Auto-removal also applies to the back button, although its setter speaks of confirming, and
  // the confirm callback must not stand in for the absent back callback.
  dialog->backClicked(nullptr, 32);
  f.stepFrames(2);
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_EQ(confirms, 0);
}

TEST_F(ShopDialogsTest, ContinueRewardLayoutByLoginCountAndConfirmOnce) {
  // Login counts 7 and 8 lie on either side of the end of the first week, and a layer must come
  // out for both. The user is loaded before each make, since the layout depends on the count.
  User::Self()->LoadFromJson(parse(R"({"role": {"roleId": 7, "lastLogin": 7}})"));
  ContinueRewardLayer* firstWeek = ContinueRewardLayer::make();
  ASSERT_NE(firstWeek, nullptr);
  User::Self()->LoadFromJson(parse(R"({"role": {"lastLogin": 8}})"));
  ASSERT_NE(ContinueRewardLayer::make(), nullptr);

  int runs = 0;
  scene->addChild(firstWeek);
  firstWeek->setCompletedCallback(CallbackHelper::create([&] { ++runs; }));
  // Two presses before any frame is stepped must lead to a single run, and that run must wait for
  // a later frame.
  firstWeek->confirmClicked(nullptr, 32);
  firstWeek->confirmClicked(nullptr, 32);
  EXPECT_EQ(runs, 0);
  f.stepFrames(2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(firstWeek->parent(), scene) << "the caller's callback closes it";
}

TEST_F(ShopDialogsTest, SystemNoticeBoardListsTheZonesNotices) {
  engine::Scene* board = SystemNoticeLayer::scene();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->tag(), 20);
  ASSERT_FALSE(board->children().empty());
  auto* notices = dynamic_cast<SystemNoticeLayer*>(board->children()[0]);
  ASSERT_NE(notices, nullptr);
  // The zone is set before the notices because they are filtered by it. With zone 7 the flag "3,7"
  // matches, "3" alone is dropped and an entry without a flag goes to everyone. An entry without
  // title and text shows the placeholders 标题 and 正文, and the bare string is skipped. Input order
  // is kept.
  User::Self()->zoneId = 7;
  notices->setNotices(parse(R"([
    {"flag": "3,7", "title": "for 3 and 7", "systemNotice": "a"},
    {"flag": "3", "title": "for 3"},
    {"title": "for all", "systemNotice": "b"},
    {"flag": ""},
    "junk"
  ])"));
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(notices->shownNotices(), (std::vector<Pair>{{"for 3 and 7", "a"}, {"for all", "b"}, {"标题", "正文"}}));
  // A new list replaces the old one rather than adding to it, so an empty array clears the board.
  notices->setNotices(parse("[]"));
  EXPECT_TRUE(notices->shownNotices().empty());
}

TEST_F(ShopDialogsTest, SystemNoticeCloseRunsTheCallbackOnce) {
  // This board is never put on the stage, so the handle is what keeps it and its notices layer
  // alive through the frames stepped below.
  engine::Retained<engine::Scene> board = SystemNoticeLayer::scene();
  auto* notices = dynamic_cast<SystemNoticeLayer*>(board->children()[0]);
  ASSERT_NE(notices, nullptr);
  notices->closeClicked(nullptr, 32);  // no callback: nothing
  int closes = 0;
  // The earlier press had no callback to run and must not use up the single close that is counted
  // from here.
  notices->setOnCompleteCallback(CallbackHelper::create([&] { ++closes; }));
  notices->closeClicked(nullptr, 32);
  notices->closeClicked(nullptr, 32);
  f.stepFrames(2);
  EXPECT_EQ(closes, 1);
}

TEST_F(ShopDialogsTest, RewardTipsFillFiveSlots) {
  ArenaOrDailyReward::Items items;
  // Six rows are made for five slots, to show that items() keeps the whole list even when not all
  // of it can be displayed.
  for (int id = 100001; id <= 100006; ++id) {
    ItemPrototype row;
    row.itemName = "Item_" + std::to_string(id);
    DBTableBase<ItemPrototype, int>::addData(id, row);
    items.emplace_back(DBTableBase<ItemPrototype, int>::findByID(id), 1);
  }
  ArenaOrDailyReward* arena = ArenaOrDailyReward::makeArenaReward(12, items);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->items().size(), 6u);
  auto* rank = dynamic_cast<engine::TextLabel*>(arena->childByTag(1)->childByTag(4));
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->text(), "12");

  ArenaOrDailyReward::Items two(items.begin(), std::next(items.begin(), 2));
  ArenaOrDailyReward* daily = ArenaOrDailyReward::makeDailyReward(two);
  ASSERT_NE(daily, nullptr);
  std::vector<bool> iconsShown;
  // Slots carry the tags 10 to 14. With two items the icons in 10 and 11 are visible and the other
  // three are hidden.
  for (int slot = 10; slot < 15; ++slot)
    iconsShown.push_back(daily->childByTag(1)->childByTag(slot)->childByTag(1)->isVisible());
  EXPECT_EQ(iconsShown, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(ArenaOrDailyReward::make("weekly"), nullptr);

  scene->addChild(daily);
  daily->confirmClicked(nullptr, 32);
  EXPECT_EQ(daily->parent(), nullptr);
}

TEST_F(ShopDialogsTest, MeditationPostsAndBackCloses) {
  RestoreEnergyLayer* energy = RestoreEnergyLayer::make();
  ASSERT_NE(energy, nullptr);
  scene->addChild(energy);
  int clicks = 0;
  engine::Retained<Observer> observer(new Observer());
  // The handle has taken its own reference, so dropping the one from new leaves it as the sole
  // owner.
  observer->release();
  engine::Notifier::shared().observe(observer.get(), "MeditationClicked", [&](engine::RefCounted*) { ++clicks; });
  // The post reaches its observers synchronously, so the count is right without stepping a frame.
  energy->meditationClicked(nullptr);
  EXPECT_EQ(clicks, 1);
  energy->backClicked(nullptr);
  EXPECT_EQ(energy->parent(), nullptr);
}

TEST_F(ShopDialogsTest, FirstPayBonusAndGiftCodeClose) {
  FirstPayBonusDialog* bonus = FirstPayBonusDialog::make();
  ConvertKeyLayer* gift = ConvertKeyLayer::createLayer();
  ASSERT_TRUE(bonus && gift);
  scene->addChild(bonus);
  scene->addChild(gift);
  bonus->closeClicked(nullptr);
  gift->backClicked(nullptr, 32);
  // The bonus dialog's task query keeps the spinner up until its reply.
  for (engine::Node* child : scene->children()) {
    EXPECT_EQ(dynamic_cast<FirstPayBonusDialog*>(child), nullptr);
    EXPECT_EQ(dynamic_cast<ConvertKeyLayer*>(child), nullptr);
  }
}

TEST_F(ShopDialogsTest, ActivityButtonTakesTheThingsLook) {
  // The fixture folder must be on the search path before the sheet is added, or Buttons.plist
  // would not be found.
  engine::Files::shared().addSearchPath(testing_support::fixturePath("runtime/manager"), true);
  ASSERT_TRUE(engine::Frames::shared().addSheet("Buttons.plist"));
  ActivityButton* button = ActivityButton::make();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->button(), nullptr);
  MOTDThing motd;  // never glows
  motd.setImages("Btn_Milepost.png", "Btn_Missing.png");
  button->updateUI(&motd);
  EXPECT_EQ(button->thing(), &motd);
  auto* normal = dynamic_cast<engine::Sprite*>(button->button()->background(engine::ButtonState::Normal));
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->frame(), engine::Frames::shared().frame("Btn_Milepost.png"));
  // No frame for the second image: the highlighted state keeps following the normal one.
  EXPECT_EQ(button->button()->background(engine::ButtonState::Highlighted), normal);
  EXPECT_FALSE(button->childByTag(2)->isVisible());
  // The glow is switched on by hand while the button is off the scene; one frame on the scene must
  // switch it off again, since the thing does not glow.
  button->highlight(true);
  EXPECT_TRUE(button->childByTag(2)->isVisible());
  scene->addChild(button);
  f.step();
  EXPECT_FALSE(button->childByTag(2)->isVisible()) << "follows the thing while on screen";
  button->selected(true);
  EXPECT_TRUE(button->button()->isHighlighted());
  // The button holds the address of motd, a local variable, and consults it while on screen, so it
  // leaves the scene before motd goes out of scope.
  button->removeFromParent();
}
