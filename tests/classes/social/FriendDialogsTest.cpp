// The friend dialogs and the friends screen's own states, without a server: what each button does by its tag,
// and what shows when there is nothing, when a search finds nobody, or when the chosen friend has gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/NodeUtil.h"
#include "engine/layout/LayoutNames.h"
#include "engine/ui/TextLabel.h"
#include "net/JsonResponse.h"
#include "runtime/ErrorDialog.h"
#include "social/ChatHelper.h"
#include "social/FriendDeleteConfirm.h"
#include "social/FriendDetailedList.h"
#include "social/FriendPVPConfirm.h"
#include "social/FriendScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerSearchHelper.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// The id of the one friend that SetUp loads and selects.
constexpr std::int64_t kFriend = 20;

// What the dialogs ask of their screen.
struct Screen : MenuDelegate {
  // Pairs of action and argument in the order received. Nothing clears it between the cases of a
  // test, so an exact comparison counts each request since SetUp.
  std::vector<std::pair<int, int>> asked;
  void MenuHandler(int action, int argument) override { asked.emplace_back(action, argument); }
};

struct FriendDialogs : ManagerFixture {
  Screen screen;

  void SetUp() override {
    ManagerFixture::SetUp();
    texts(R"({"1": {"stringId": "msg_5", "zh": "gone"}, "2": {"stringId": "msg_6", "zh": "fought"},
              "3": {"stringId": "msg_7", "zh": "none left"}, "4": {"stringId": "msg_19", "zh": "nobody"},
              "5": {"stringId": "msg_18", "zh": "searching"}})");
    start(kSceneSetting);
    // Status 3 makes the row a mutual friend. Its fight_day of 3 is what the cases compare with
    // the daily value: 3 counts as fought today, 1 does not.
    FriendsModel::share()->reset(parse(R"([{"player_id": 20, "status": 3, "name": "Ally", "level": 18,
                                            "fight_day": 3}])"));
    ChatHelper::share()->setSelectedFriendId(kFriend);
  }
  void TearDown() override {
    // These models are shared and outlive the fixture, so rows, counts and selections left here
    // would leak into the next test.
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    MessageModel::share()->setFightCount(0);
    MessageModel::share()->setDailyValue(0);
    ChatHelper::share()->setSelectedFriendId(0);
    ChatHelper::share()->setSelectedSearchIndex(0);
    PlayerSearchHelper::share()->setSearchKey("");
  }
  // Returns the first match in walk order, or null. The default tag -2 means that the tag is not
  // compared; -1 would not do, since nodes can really carry it. Buttons share the handler name
  // onClickedButton, so for them the tag picks the one meant.
  static engine::Node* named(engine::Node* root, const std::string& name, int tag = -2) {
    engine::Node* found = nullptr;
    forEachInTree(root, [&](engine::Node* n) {
      const engine::LayoutNames* names = engine::LayoutNames::of(n);
      if (!found && names && names->matches(name) && (tag == -2 || n->tag() == tag)) found = n;
    });
    return found;
  }
  // A missing node or one of another type gives "<no label>", so a check for an empty text cannot
  // pass merely because the label was not found.
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    return label ? label->text() : "<no label>";
  }
  // The shared message box's text; empty when none shows.
  static std::string boxText() {
    ErrorDialog* box = nullptr;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (!box) box = dynamic_cast<ErrorDialog*>(n);
    });
    return box ? box->message() : "";
  }
  // Puts the dialog under the running scene, which then holds it and lets boxText and the tree
  // walks reach what is shown there. A null dialog is reported but still returned, so the caller
  // has to assert before using it.
  template <class T>
  T* added(T* dialog) {
    EXPECT_NE(dialog, nullptr);
    if (dialog) engine::Stage::shared().running()->addChild(dialog);
    return dialog;
  }
};

}  // namespace

TEST_F(FriendDialogs, ThePopupsFightButtonRefusesAFriendFoughtTodayOrWhenNoFightIsLeft) {
  // The case {0, 3} breaks both rules and expects "fought", so the check of the friend's day comes
  // before the count of fights left. In {5, 1} day 1 differs from the friend's day 3 and fights
  // remain, so neither rule refuses.
  struct Case {
    int fightsLeft, today;
    const char* box;  // empty: the fight confirmation opens
  } cases[] = {{0, 1, "none left"}, {0, 3, "fought"}, {5, 3, "fought"}, {5, 1, ""}};
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: 5 fights left on day 3 reads 53.
    SCOPED_TRACE(c.fightsLeft * 10 + c.today);
    MessageModel::share()->setFightCount(c.fightsLeft);
    MessageModel::share()->setDailyValue(c.today);
    FriendDetailedList* popup = added(FriendDetailedList::make(&screen));
    ASSERT_TRUE(popup);
    EXPECT_EQ(text(named(popup, "_playerName")), "Ally");
    EXPECT_EQ(text(named(popup, "_playerLevel")), "18");
    // Calls the handler directly with the tagged button as sender; no touch is routed.
    popup->onClickedButton(named(popup, "onClickedButton", FriendDetailedList::kFight));
    f.stepFrames(2);
    EXPECT_EQ(boxText(), c.box);
    FriendPVPConfirm* confirm = nullptr;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (!confirm) confirm = dynamic_cast<FriendPVPConfirm*>(n);
    });
    // Box and confirmation exclude each other: the confirmation has to exist exactly when the
    // expected box text is empty.
    EXPECT_EQ(confirm != nullptr, c.box[0] == '\0');
    if (confirm) {
      EXPECT_EQ(text(named(confirm, "_fightNum")), "5");
      confirm->onClickedButton(named(confirm, "onClickedButton", FriendPVPConfirm::kFightTag));
      // Holds one pair only because a single case, {5, 1}, gets as far as the confirmation.
      EXPECT_EQ(screen.asked, (std::vector<std::pair<int, int>>{{MenuDelegate::kFriendlyFight, 0}}));
    }
    // Clears the popup, box and confirmation; otherwise the next case's tree walk would find the
    // old ones first.
    engine::Stage::shared().running()->removeAllChildren();
  }
}

TEST_F(FriendDialogs, ConfirmingARemovalLeavesTheConfirmationOpenForTheScreen) {
  FriendDeleteConfirm* confirm = added(FriendDeleteConfirm::make(&screen));
  ASSERT_TRUE(confirm);
  // Closing takes the dialog off its parent, which may hold the last reference. This one keeps the
  // object alive for the parent check at the end.
  engine::Retained<FriendDeleteConfirm> keep(confirm);
  confirm->onClickedButton(named(confirm, "onClickedButton", FriendDeleteConfirm::kRemoveTag));
  f.stepFrames(2);
  EXPECT_EQ(screen.asked, (std::vector<std::pair<int, int>>{{MenuDelegate::kRemoveFriend, 0}}));
  // Pressing remove only passes the request to the delegate. The dialog stays attached until the
  // screen takes it down or its own close button is pressed.
  EXPECT_NE(confirm->parent(), nullptr);
  confirm->onClickedButton(named(confirm, "onClickedButton", FriendDeleteConfirm::kCloseTag));
  EXPECT_EQ(confirm->parent(), nullptr);
}

TEST_F(FriendDialogs, AFriendWhoLeftTheListLeavesTheLabelsEmptyAndAFightIsRefused) {
  // No row has id 99, so the selection points at a friend the list no longer holds.
  ChatHelper::share()->setSelectedFriendId(99);
  for (FriendDialog* dialog : std::vector<FriendDialog*>{added(FriendDetailedList::make(&screen)),
                                                         added(FriendDeleteConfirm::make(&screen))}) {
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(named(dialog, "_playerName")), "");
  }
  // The test does not push this scene; it only needs the FriendScene, its first child, to receive
  // the request as a dialog would send it. The box is then looked for in the running scene.
  engine::Scene* scene = FriendScene::scene();
  auto* friends = dynamic_cast<FriendScene*>(scene->children().front());
  ASSERT_TRUE(friends);
  friends->MenuHandler(MenuDelegate::kFriendlyFight, 0);
  f.stepFrames(2);
  EXPECT_EQ(boxText(), "gone");
}

TEST_F(FriendDialogs, ThePayToLookDialogOfAnotherScreenRunsOnlyThePressedChoiceOnTheNextFrame) {
  int paid = 0, spent = 0;
  // With a null delegate the choice goes back through the two callbacks: the first counts a
  // payment, the second the use of an item.
  FriendUseEyeConfirm* dialog = added(FriendUseEyeConfirm::make(
      nullptr, 0, "Someone", CallbackHelper::create([&] { ++paid; }), CallbackHelper::create([&] { ++spent; })));
  ASSERT_TRUE(dialog);
  // The click detaches the dialog, so a reference is needed to ask for its parent afterwards.
  engine::Retained<FriendUseEyeConfirm> keep(dialog);
  EXPECT_FALSE(named(dialog, "_playerLevel")->isVisible()) << "level 0 hides the level";
  EXPECT_FALSE(named(dialog, "_playerLevelTitle")->isVisible());
  EXPECT_EQ(text(named(dialog, "_myEye")), "0") << "no eye item owned";
  dialog->onClickedButton(named(dialog, "onClickedButton", FriendUseEyeConfirm::kItemTag));
  // The click detaches the dialog at once but only queues the callback, so the counter moves after
  // the frames are stepped and not before.
  EXPECT_EQ(spent, 0) << "not inside the click";
  EXPECT_EQ(dialog->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_EQ(spent, 1);
  EXPECT_EQ(paid, 0);
}

TEST_F(FriendDialogs, AnEmptyScreenShowsNoRowsNoBadgesAndNoFriends) {
  // Drops the friend loaded by SetUp before the screen is pushed, so its tables are built from an
  // empty list.
  FriendsModel::share()->reset(Json::Value(Json::arrayValue));
  gm->pushSceneWithID(kSceneFriend, kTransitionNone);
  f.stepFor(1.2f);
  FriendScene* friends = nullptr;
  forEachInTree(engine::Stage::shared().top(), [&](engine::Node* n) {
    if (!friends) friends = dynamic_cast<FriendScene*>(n);
  });
  ASSERT_TRUE(friends);
  // Tabs are numbered from 1 to kTabs inclusive.
  for (int tab = 1; tab <= FriendScene::kTabs; ++tab) EXPECT_EQ(friends->table(tab)->cellCount(), 0) << tab;
  EXPECT_FALSE(named(friends, "_messageBadge")->isVisible());
  EXPECT_FALSE(named(friends, "_requestBadge")->isVisible());
  EXPECT_EQ(text(named(friends, "_friendCountLabel")), "0");
  EXPECT_TRUE(named(friends, "_inviteFriendsButton")->isVisible()) << "another channel keeps the layout's choice";

  // The open tab pressed again still applies its look.
  named(friends, "_searchNode")->setVisible(true);
  // The search node was just forced visible, so finding it hidden again proves that the press was
  // not skipped because tab 1 was already open.
  friends->onClickedButton(named(friends, "_tableToolbars1"));
  EXPECT_FALSE(named(friends, "_searchNode")->isVisible());
  EXPECT_FALSE(dynamic_cast<engine::TapItem*>(named(friends, "_tableToolbars1"))->isEnabled());

  friends->onClickedButton(named(friends, "_tableToolbars3"));
  Json::Value envelope = parse(R"({"type": "CSA_SearchPlayer", "data": {"players": []}})");
  // The new response starts with one reference and the holder adds a second. Releasing the first
  // leaves the holder as sole owner, so the response is freed at the end of the test.
  engine::Retained<JsonResponse> nobody(new JsonResponse(envelope));
  nobody->release();
  // The reply goes straight to the handler, which has to cope with a null sender and an empty
  // player list.
  friends->ReceiveSearch(nullptr, nobody.get());
  EXPECT_EQ(text(named(friends, "_noSearchedPlayer")), "nobody");
  EXPECT_TRUE(named(friends, "_noSearchedPlayer")->isVisible());
  // Without results the search tab hides its button menu and shows the fight count in its stead.
  EXPECT_FALSE(named(friends, "_bottomButtonMenu")->isVisible());
  EXPECT_TRUE(named(friends, "_fightNumNode")->isVisible());
  EXPECT_EQ(friends->table(FriendScene::kSearch)->cellCount(), 0);
}
