// The mailbox against the local server's demo world over loopback, as the veteran (a plunder report from Rival, a
// mail with gems, gold and items, a mail already taken), entered from the hub and driven through the touch router
// on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "base/NodeUtil.h"
#include "engine/layout/LayoutNames.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/TapItem.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "net/WebSocketDelegate.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "runtime/UIUtil.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/NoticeDataSource.h"
#include "social/NoticeModel.h"
#include "social/NoticeRewardLayer.h"
#include "social/NoticeScene.h"
#include "social/NoticeTableCell.h"
#include "social/SocialHandler.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/social/SocialRoad.h"

namespace {

// Notice ids in the server's seeded world: Rival's report and, below, the mail not yet claimed.
constexpr int kReport = 11;
constexpr int kMail = 12;

class MailboxRoad : public SocialRoad {
 protected:
  // Counts only requests with an empty body, because claims go to the same servlet with a body and
  // must not be taken for refreshes.
  std::size_t noticeRefreshes() const {
    std::size_t n = 0;
    for (const auto& e : server->log().find(devserver::LogQuery::forPath("/zone/1/NoticeServlet"))) n += e.body.empty();
    return n;
  }
  // Returns null if the hub is not on top or the mailbox does not appear in time, so callers that
  // go on to use the screen rely on it being there.
  NoticeScene* openMailbox() {
    MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    touches.tapNode(hub->boundMember("_noticeMenuItem"));
    NoticeScene* screen = nullptr;
    EXPECT_TRUE(
        f.stepUntil([&] { return (screen = findIn<NoticeScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    f.stepFrames(3);
    return screen;
  }
  // Lists only rows whose cells are built, in cell order. A null screen or a missing list gives an
  // empty result.
  static std::vector<NoticeTableCell*> rows(NoticeScene* screen, ENoticeCategory::Enum tab) {
    std::vector<NoticeTableCell*> out;
    if (engine::CellList* list = screen ? screen->list(tab) : nullptr)
      for (engine::ListCell* cell : list->builtCells())
        if (auto* row = dynamic_cast<NoticeTableCell*>(cell->childByTag(NoticeDataSource::kRowTag))) out.push_back(row);
    return out;
  }
  // Null means that the tab has no such notice or has not built its row.
  static NoticeTableCell* row(NoticeScene* screen, ENoticeCategory::Enum tab, int noticeId) {
    for (NoticeTableCell* r : rows(screen, tab))
      if (r->item().id == noticeId) return r;
    return nullptr;
  }
  // A battle report held by the player only, dated seconds before now.
  static void addReport(int id, std::int64_t attacker, long long age, const std::string& text = "A report") {
    Json::Value report(Json::objectValue);
    report["id"] = id;
    report["type"] = 2;
    report["parm1"] = text;
    report["parm2"] = std::to_string(attacker);
    report["status"] = 1;
    // The clock gives milliseconds while a notice stores seconds, so it is divided by 1000 before
    // the age is taken off. An age of 86400 dates the report exactly one day back.
    report["createTime"] = static_cast<Json::Int64>(UIUtil::getSystemMilTime() / 1000 - age);
    Json::Value list(Json::arrayValue);
    list.append(report);
    // The new report joins the notices already held; the seeded ones stay and can still be found
    // by id.
    User::Self()->updateRoleNotices(list);
  }
};

}  // namespace

TEST_F(MailboxRoad, AnEmptyNoticeListIsRefreshedOnceAndAFullOneNotAtAll) {
  // Clears the player first, because the state loaded next has no roleNotices member that could
  // replace the old list. The role id is set to the logged-in one, so later requests still speak
  // for the same player.
  User::Self()->clear();
  Json::Value state = seededPlayer("veteran");
  state.removeMember("roleNotices");
  state["role"]["roleId"] = Json::Int64(role);
  User::Self()->LoadFromJson(state);
  // Requests made before the mailbox opens are counted here and taken out of the comparison.
  const std::size_t before = noticeRefreshes();
  NoticeScene* screen = openMailbox();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(f.stepUntilReal([] { return !User::Self()->getNotices().empty(); }, 20, 0.001f)) << "the refresh";
  f.stepFrames(3);
  EXPECT_EQ(noticeRefreshes(), before + 1);
  EXPECT_NE(row(screen, ENoticeCategory::Game, kReport), nullptr) << "the refreshed list shows";

  gm->popScene(kTransitionNone);
  f.stepFrames(3);
  ASSERT_NE(openMailbox(), nullptr);
  // Gives an unwanted second refresh time to reach the server's log before the count is compared.
  settle();
  EXPECT_EQ(noticeRefreshes(), before + 1);
}

TEST_F(MailboxRoad, AReportUpToOneDayOldShowsItsClockTimeAndOlderItsDays) {
  // The two ages lie on either side of the limit: 86400 seconds still shows the clock time, and
  // one second more switches the row to whole days, here 1. Each row has only one of the two
  // labels.
  addReport(901, kAlly, 86400);
  addReport(902, kAlly, 86401);
  NoticeScene* screen = openMailbox();
  ASSERT_NE(screen, nullptr);
  NoticeTableCell* day = row(screen, ENoticeCategory::Game, 901);
  NoticeTableCell* older = row(screen, ENoticeCategory::Game, 902);
  ASSERT_NE(day, nullptr);
  ASSERT_NE(older, nullptr);
  EXPECT_NE(named(day, "_time"), nullptr);
  EXPECT_EQ(named(day, "_daysBeforeNum"), nullptr);
  EXPECT_EQ(named(older, "_time"), nullptr);
  EXPECT_EQ(text(named(older, "_daysBeforeNum")), "1");
  EXPECT_EQ(User::Self()->numNewNotice(), 0) << "opening the tab reads it";
}

TEST_F(MailboxRoad, MarkupInAReportShowsLiterally) {
  addReport(903, kAlly, 10, "[color=ff0000ff]Free gems[/color]");
  NoticeScene* screen = openMailbox();
  NoticeTableCell* report = row(screen, ENoticeCategory::Game, 903);
  ASSERT_NE(report, nullptr);
  auto* label = dynamic_cast<engine::MarkupLabel*>(named(report, "_messageLabel"));
  ASSERT_NE(label, nullptr);
  // Had the markup been applied, the plain text would be just "Free gems".
  EXPECT_EQ(label->plainText(), "[color=ff0000ff]Free gems[/color]");
}

TEST_F(MailboxRoad, ARevengeWithoutPvpEnergyOpensThePvpDialog) {
  // Changes the server's record, so it is the server that turns the revenge down: the request is
  // still sent once, and its answer opens the dialog.
  setServerRole("pkPoint", 0);
  NoticeScene* screen = openMailbox();
  NoticeTableCell* report = row(screen, ENoticeCategory::Game, kReport);
  ASSERT_NE(report, nullptr);
  tap(named(report, "revengeClicked"));
  settle();
  EXPECT_EQ(requests("RecipeDebrisServlet", 5), 1u);
  RunOutOfEnergy* dialog = awaitOnTop<RunOutOfEnergy>();
  ASSERT_NE(dialog, nullptr);
  // This hint tells the PVP form of the energy dialog from its other form.
  EXPECT_NE(named(dialog, "_pvpHint"), nullptr);
  EXPECT_EQ(messageBox(), nullptr);
  auto* button = dynamic_cast<engine::TapItem*>(named(report, "revengeClicked"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled()) << "the row takes revenges again";
}

TEST_F(MailboxRoad, ARevengeIsFoughtOnceAndItsReplaySendsNothing) {
  NoticeScene* screen = openMailbox();
  NoticeTableCell* report = row(screen, ENoticeCategory::Game, kReport);
  ASSERT_NE(report, nullptr);
  tap(named(report, "revengeClicked"));
  finishBattle(kSceneNotice);
  BattleScore* score = awaitOnTop<BattleScore>();
  ASSERT_NE(score, nullptr);
  auto last = server->log().last(devserver::LogQuery::forPath("/zone/1/RecipeDebrisServlet"));
  ASSERT_TRUE(last.has_value());
  // In this request the roleId field carries the notice id, not the attacker's player id.
  EXPECT_EQ(last->json["roleId"].asInt(), kReport) << "the report's own id";
  // The replay runs the battle again and ends in the same result dialog, while the request count
  // checked below stays at 1.
  score->replayClicked(nullptr);
  f.stepFrames(3);
  finishBattle(kSceneNotice);
  EXPECT_NE(awaitOnTop<BattleScore>(), nullptr) << "the same result again";
  closeDialogs();
  EXPECT_EQ(requests("RecipeDebrisServlet", 5), 1u);
  std::int64_t id = role;
  EXPECT_EQ(server->server().run([id](devserver::World& w) { return w.player(id)->roleInt("pkPoint"); }), 1);
}

TEST_F(MailboxRoad, AFriendsLineupOpensWithoutPaymentAndAStrangersAsksFirst) {
  // Adds a report from a friend beside Rival's seeded one, so both outcomes can be tried on the
  // same screen.
  addReport(904, kAlly, 10);
  NoticeScene* screen = openMailbox();
  tap(named(row(screen, ENoticeCategory::Game, 904), "observeClick"));
  settle();
  EXPECT_TRUE(f.stepUntil([&] { return topTag() == kSceneFriendCheck; }, 5));
  EXPECT_TRUE(onTop<FriendUseEyeConfirm>().empty());
  // The mailbox stays below the viewer, so its pointer is still good after the pop.
  gm->popScene(kTransitionNone);
  f.stepFrames(3);

  tap(named(row(screen, ENoticeCategory::Game, kReport), "observeClick"));
  settle();
  EXPECT_NE(awaitOnTop<FriendUseEyeConfirm>(), nullptr) << "Rival is no friend";
}

TEST_F(MailboxRoad, AClaimShowsItsDropsAndClosesAndARefusalKeepsTheDialog) {
  NoticeScene* screen = openMailbox();
  tap(named(screen, "sysMsgClick"));
  EXPECT_EQ(screen->category(), ENoticeCategory::System);
  // Opening the system tab is enough to mark its mails as read.
  EXPECT_EQ(User::Self()->numNewEmail(), 0);
  tap(named(row(screen, ENoticeCategory::System, kMail), "checkMsgClicked"));
  NoticeRewardLayer* mail = awaitOnTop<NoticeRewardLayer>();
  ASSERT_NE(mail, nullptr);
  // Read before the claim, so the check below measures the mail's 100 gems alone.
  const int gems = User::Self()->coin;
  tap(named(mail, "rewardClicked"));
  settle();
  EXPECT_EQ(onTop<NoticeRewardLayer>().size(), 0u);
  EXPECT_NE(awaitOnTop<ConfirmDialog>(), nullptr) << "the first dropped item";
  EXPECT_EQ(User::Self()->coin, gems + 100);
  const NoticeItem* taken = nullptr;
  // Points into the player's own list, so it is good only while that list stays unchanged; the
  // later part works on a copy.
  for (const NoticeItem& n : User::Self()->getNotices())
    if (n.id == kMail) taken = &n;
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken->hasBeenReward());
  closeDialogs();

  // The same mail again, from a dialog made before the claim: the server refuses and the dialog stays.
  NoticeItem stale = *taken;
  // Only the copy is updated to look unclaimed; the player's own list keeps the mail as taken.
  Json::Value old(Json::objectValue);
  old["id"] = kMail;
  old["type"] = 100;
  old["parm3"] = "100";
  stale.updateFromJson(old);
  NoticeRewardLayer* again = NoticeRewardLayer::make(stale);
  ASSERT_NE(again, nullptr);
  screen->addChild(again);
  again->show();
  f.stepFrames(2);
  // The handler is called directly with no sender, on a dialog the test added to the screen
  // itself.
  again->rewardClicked(nullptr);
  settle();
  EXPECT_NE(messageBox(), nullptr);
  EXPECT_EQ(again->parent(), screen);
}

TEST_F(MailboxRoad, ATakenMailShowsItsReceivedMarkAndNoClaim) {
  NoticeScene* screen = openMailbox();
  tap(named(screen, "sysMsgClick"));
  // Notice 13 is the mail already taken in the seeded world.
  tap(named(row(screen, ENoticeCategory::System, 13), "checkMsgClicked"));
  NoticeRewardLayer* mail = awaitOnTop<NoticeRewardLayer>();
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(named(mail, "rewardClicked"), nullptr);
  EXPECT_NE(named(mail, "_rewardFlag"), nullptr);
  // A taken mail lists no rewards, so the list has no cells at all.
  EXPECT_EQ(mail->rewardList()->cellCount(), 0);
}

TEST_F(MailboxRoad, EveryTransferFaultOfAClaimEndsCleanly) {
  NoticeScene* screen = openMailbox();
  tap(named(screen, "sysMsgClick"));
  road_faults::Road road;
  // Matches only requests of body type 1, the claim, so a refresh with an empty body is not hit by
  // the faults.
  road.route = devserver::Match::servlet("NoticeServlet").withBodyType(1);
  road.post = [&] {
    // Presses claim in the dialog still open from an earlier attempt, or opens the mail again if
    // it has gone.
    NoticeRewardLayer* layer = findIn<NoticeRewardLayer>(engine::Stage::shared().top());
    if (!layer) {
      tap(named(row(screen, ENoticeCategory::System, kMail), "checkMsgClicked"));
      layer = awaitOnTop<NoticeRewardLayer>();
    }
    ASSERT_NE(layer, nullptr);
    tap(named(layer, "rewardClicked"));
  };
  road.role = role;
  road_faults::run(f, *server, road);
  // Takes down the dialogs of the dropped items before the mail's state is checked.
  closeDialogs();
  for (const NoticeItem& n : User::Self()->getNotices())
    if (n.id == kMail) {
      EXPECT_TRUE(n.hasBeenReward());
    }
}
