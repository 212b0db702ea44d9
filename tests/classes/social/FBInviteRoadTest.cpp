// The Facebook invites against the local server's demo world over loopback, as the veteran, with the activity's
// Facebook side played by its stand-in (answers from its own Java thread through the natives), on the stepped
// clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/L10NPrototype.h"
#include "engine/layout/LayoutNames.h"
#include "engine/services/AppConfig.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ListCell.h"
#include "jni/FacebookExports.h"
#include "platform/FacebookStandIn.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "social/FBInviteFriendsButtonCell.h"
#include "social/FBInviteFriendsCell.h"
#include "social/FBInviteFriendsScene.h"
#include "social/FBInviteFriendsTips.h"
#include "social/FacebookController.h"
#include "tests/classes/modes/VeteranWorld.h"

using platform::FacebookStandIn;
using platform::StandInReply;

namespace {

class FBInviteRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    // The controller is shared by the whole process, so it is reset both before and after each
    // test.
    FacebookController::GetInstance()->reset();
    platform::JavaBridge::shared().installStatic(
        FacebookStandIn::kActivityClass, "getJavaActivity", "()Ljava/lang/Object;", [](const platform::JavaArgs&) {
          return platform::JavaValue(std::make_shared<platform::JavaInstance>(FacebookStandIn::kActivityClass));
        });
    platform::JavaNatives::shared().registerNatives(FacebookStandIn::kActivityClass, jniglue::facebookNatives());
    start(kSceneMainMenu);
    f.stepFrames(2);
  }
  void TearDown() override {
    facebook.uninstall();
    platform::JavaNatives::shared().unregisterNatives(FacebookStandIn::kActivityClass);
    platform::JavaBridge::shared().uninstallClass(FacebookStandIn::kActivityClass);
    FacebookController::GetInstance()->reset();
    engine::setOpenUrlHook(nullptr);
    VeteranWorld::TearDown();
  }
  static FacebookStandIn::Script script() {
    FacebookStandIn::Script s;
    // The quotes in the second name check that a name survives being packed into the request and
    // read back on the server.
    s.friends = {{"t1", "Aster", ""}, {"t2", "Brin \"the bold\"", ""}, {"t3", "Cato", ""}};
    s.info = "";  // no picture to fetch: a download would outlive the test
    return s;
  }
  FBInviteFriendsScene* open() {
    gm->replaceSceneWithID(kSceneFBInviteFriends, kTransitionNone);
    FBInviteFriendsScene* screen = nullptr;
    EXPECT_TRUE(f.stepUntil(
        [&] { return (screen = findIn<FBInviteFriendsScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    return screen;
  }
  // Every Facebook answer and servlet reply in, the spinner gone.
  void settle() {
    // An answer may set off a further request, so waiting and stepping alternate several times
    // instead of waiting once.
    for (int i = 0; i < 4; ++i) {
      facebook.waitIdle();
      f.stepFrames(2);
    }
    // The servlet replies travel over loopback in real time, so the spinner is polled and not
    // given a fixed number of frames.
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    f.stepFrames(2);
  }
  void setInviters(int count) {
    std::int64_t id = role;
    server->server().run([id, count](devserver::World& w) {
      // Replaces what an earlier pass left, so the count is exactly the one asked for.
      w.player(id)->fbInviters.clear();
      for (int i = 0; i < count; ++i) w.player(id)->fbInviters.push_back("friend " + std::to_string(i));
    });
  }
  static FBInviteFriendsButtonCell* tier(FBInviteFriendsScene* screen, int t) {
    return findIn<FBInviteFriendsButtonCell>(screen->boundTier(t));
  }
  static ErrorDialog* messageBox() { return findIn<ErrorDialog>(engine::Stage::shared().running()); }

  // Built with the script but not active until install, which leaves room for setReply first.
  FacebookStandIn facebook{script()};
};

}  // namespace

TEST_F(FBInviteRoad, TheSpinnerWaitsForTheFriendListAndThePrizeListWhicheverIsLast) {
  // The friend list never answers while the prize list does, so one of the two awaited answers
  // stays open and the spinner has to stay.
  facebook.setReply("facebook_friendDetails", StandInReply::Never);
  facebook.install();
  FBInviteFriendsScene* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return !screen->prizes().empty(); }, 20, 0.001f)) << "the prize list";
  f.stepFrames(3);
  EXPECT_TRUE(gm->isIndicatorActived()) << "the friend list is still out";
}

TEST_F(FBInviteRoad, AFailedLoginStillLetsTheSpinnerGoOnceThePrizeListIsIn) {
  // After a failed login no friend list will follow, so the failure itself must count as that
  // answer or the spinner would never go.
  facebook.setReply("facebook_login", StandInReply::Fail);
  facebook.install();
  FBInviteFriendsScene* screen = open();
  ASSERT_NE(screen, nullptr);
  settle();
  EXPECT_FALSE(gm->isIndicatorActived());
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), localizedString("fb_request_error"));
  EXPECT_TRUE(screen->friends().empty());
}

TEST_F(FBInviteRoad, TheTiersFollowTheInvitedCount) {
  struct Case {
    int invited;
    int current;  // tier named as the task, 0 when every tier is passed
    bool readyFirst;
  } cases[] = {{0, 1, false}, {1, 1, true}, {6, 3, true}, {31, 0, true}};
  facebook.install();
  for (const Case& c : cases) {
    setInviters(c.invited);
    FBInviteFriendsScene* screen = open();
    ASSERT_NE(screen, nullptr);
    settle();
    EXPECT_EQ(screen->invitedCount(), c.invited);
    EXPECT_EQ(screen->boundMember("_target")->isVisible(), c.current != 0) << c.invited;
    EXPECT_EQ(screen->boundMember("_targetDone")->isVisible(), c.current == 0) << c.invited;
    // When all tiers are passed there is no task to name, so the label is left unchecked.
    // Otherwise it follows the tier, as fbprizename3 for 6 invites.
    if (c.current) {
      EXPECT_EQ(text(screen->boundMember("_currentTask")), localizedString("fbprizename" + std::to_string(c.current)))
          << c.invited;
    }
    EXPECT_EQ(tier(screen, 1)->isFXRunning(), c.readyFirst) << c.invited;
  }
}

TEST_F(FBInviteRoad, AClaimShowsTheDropsMergesThemAndMarksTheTierClaimed) {
  setInviters(1);
  facebook.install();
  FBInviteFriendsScene* screen = open();
  settle();
  // Taken before the claim, so that the 20 gems can be measured against whatever the veteran
  // already owns.
  const int gems = User::Self()->coin;
  tier(screen, 1)->onClicked(nullptr);
  settle();
  EXPECT_NE(awaitOnTop<ConfirmDialog>(), nullptr) << "the dropped gems";
  EXPECT_EQ(User::Self()->coin, gems + 20) << "the reply is merged";
  FBInviteFriendsButtonCell* first = tier(screen, 1);
  EXPECT_TRUE(first->isClaimedShown());
  EXPECT_FALSE(first->isButtonEnabled());
  EXPECT_FALSE(first->isFXRunning());
  closeDialogs();

  // One invite reaches tier 1 but not tier 2, so this click brings up the tip instead of a claim.
  // The tip removes itself, and 5.1 seconds are enough for that.
  tier(screen, 2)->onClicked(nullptr);
  f.stepFrames(2);
  EXPECT_NE(findIn<FBInviteFriendsTips>(screen), nullptr) << "tier 2 is not reached";
  f.stepFor(5.1f);
  EXPECT_EQ(findIn<FBInviteFriendsTips>(screen), nullptr);
}

TEST_F(FBInviteRoad, InvitingNobodyShowsTheTipAndTickedFriendsAreInvitedByNameOnTheServer) {
  facebook.install();
  FBInviteFriendsScene* screen = open();
  settle();
  ASSERT_EQ(screen->friends().size(), 3u);
  // Nobody is ticked yet, so the screen answers with its own text and no invite reaches Facebook.
  screen->onClickedSend(nullptr);
  f.stepFrames(2);
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), localizedString("fb_error2"));
  EXPECT_TRUE(facebook.invites().empty());
  box->removeFromParent();

  // Friend 2 is ticked and unticked again, and friend 1 is ticked before friend 0. The result
  // t1,t2 shows that a second toggle cancels the first and that ids go out in list order, not in
  // the order of ticking.
  screen->toggleFriend(1);
  screen->toggleFriend(2);
  screen->toggleFriend(2);
  screen->toggleFriend(0);
  screen->onClickedSend(nullptr);
  settle();
  EXPECT_EQ(facebook.invites(), (std::vector<std::string>{"t1,t2"}));
  std::int64_t id = role;
  // Facebook is given the ids, while the server stores the names, including the one with quotes.
  std::vector<std::string> names = server->server().run([id](devserver::World& w) { return w.player(id)->fbInviters; });
  EXPECT_EQ(names, (std::vector<std::string>{"Aster", "Brin \"the bold\""}));
  EXPECT_EQ(screen->invitedCount(), 2) << "the prize list asked again";
}

TEST_F(FBInviteRoad, ALateAnswerAfterLeavingDoesNothing) {
  facebook.setReply("facebook_login", StandInReply::Never);
  facebook.install();
  FBInviteFriendsScene* screen = open();
  ASSERT_NE(screen, nullptr);
  engine::WeakRef<FBInviteFriendsScene> gone(screen);
  gm->replaceSceneWithID(kSceneMainMenu, kTransitionNone);
  f.stepFrames(3);
  // The answers are handed in directly, as the Java side would do, after the screen has been
  // replaced. They must find no screen to act on.
  FacebookController::handLoginResult(false);
  FacebookController::handTorvikInfo("");
  f.stepFrames(3);
  EXPECT_EQ(messageBox(), nullptr) << "the login failure of a screen gone shows nothing";
}

TEST_F(FBInviteRoad, TheLikeButtonOpensTheConfiguredPage) {
  facebook.install();
  FBInviteFriendsScene* screen = open();
  settle();
  ASSERT_TRUE(engine::AppConfig::shared().load("config.plist"));
  // The empty hook stands in for opening the page, while the address is still recorded in
  // openedUrls. That list may already hold entries, so its size is taken before the click.
  engine::setOpenUrlHook([](const std::string&) {});
  const std::size_t before = engine::openedUrls().size();
  screen->onClickedLike(nullptr);
  ASSERT_EQ(engine::openedUrls().size(), before + 1);
  EXPECT_EQ(engine::openedUrls().back(), engine::AppConfig::shared().getString(FBInviteFriendsScene::kPageKey));
}
