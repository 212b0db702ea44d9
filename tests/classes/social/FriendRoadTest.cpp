// The friends screen, its dialogs and the lineup viewer against the local server's demo world over loopback, as
// the veteran (a friend Ally with a message waiting, a request from Rival), entered from the hub and driven
// through the touch router on the stepped clock.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "base/NodeUtil.h"
#include "data/L10NPrototype.h"
#include "data/SqliteEntity.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/LayoutNames.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextField.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "social/ChatHelper.h"
#include "social/FriendCell.h"
#include "social/FriendCheckScene.h"
#include "social/FriendDeleteConfirm.h"
#include "social/FriendDetailedList.h"
#include "social/FriendPVPConfirm.h"
#include "social/FriendScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/MessageCell.h"
#include "social/MessageModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/SearchCell.h"
#include "social/SocialHandler.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/social/SocialRoad.h"
#include "tests/devserver/zone/ZoneClient.h"

namespace {

class FriendRoad : public SocialRoad {
 protected:
  // The hub's friend button, then the screen.
  FriendScene* openFriends() {
    // Needs the hub on top of the stage. Failures are only recorded here, because the helper
    // returns a pointer; callers have to assert that it is not null.
    MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    touches.tapNode(hub->boundMember("_friendMenuItem"));
    FriendScene* screen = nullptr;
    // The predicate also stores the screen it finds, so the pointer stays null if the scene does
    // not appear within the limit.
    EXPECT_TRUE(
        f.stepUntil([&] { return (screen = findIn<FriendScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    f.stepFor(0.5f);  // the rows slide in
    return screen;
  }
  // The search tab, its results of an empty key: the players of the own level.
  FriendScene* searchOwnLevel() {
    FriendScene* screen = openFriends();
    if (!screen) return nullptr;
    // The search box is left untouched, so the request goes out with an empty key.
    openTab(screen, FriendScene::kSearch);
    tap(named(screen, "onClickedSearch"));
    settle();
    return screen;
  }
  void openTab(FriendScene* screen, int tab) {
    tap(named(screen, "_tableToolbars" + std::to_string(tab)));
    f.stepFor(0.5f);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(screen->currentTab(), tab);
  }
  // The rows of a kind the table shows, in index order.
  template <class Row>
  static std::vector<Row*> rows(engine::CellList* table) {
    // Looks only at cells the table has built, so a row scrolled out of reach may be absent. Cells
    // holding another kind of row are skipped, and a null table gives an empty result.
    std::vector<Row*> out;
    if (table)
      for (engine::ListCell* cell : table->builtCells())
        if (auto* row = dynamic_cast<Row*>(cell->childByTag(BaseTableCell::kRowTag))) out.push_back(row);
    return out;
  }
  // Asks the server's own world, not the client's model, whether a follows b. An unknown player a
  // follows nobody. A friendship needs both directions.
  bool follows(std::int64_t a, std::int64_t b) {
    return server->server().run([&](devserver::World& w) { return w.player(a) && w.player(a)->follows.count(b) == 1; });
  }
  // The friends tab, then the popup of its first row, Ally's.
  FriendDetailedList* allyPopup(FriendScene* screen) {
    // Row pointers are fetched after the tab has opened, since they belong to the table's current
    // cells. The popup is looked up by its tag under the screen and is null if the tap opened
    // none.
    openTab(screen, FriendScene::kFriends);
    std::vector<FriendCell*> friends = rows<FriendCell>(screen->table(FriendScene::kFriends));
    EXPECT_FALSE(friends.empty());
    if (friends.empty()) return nullptr;
    touches.tapNode(friends.front());
    f.stepFrames(3);
    return dynamic_cast<FriendDetailedList*>(screen->childByTag(FriendScene::kDetailedListTag));
  }
};

}  // namespace

TEST(LineupTexts, PercentsKeepTwoDigitsAndAttackSpeedTwoDecimals) {
  // Below ten one decimal is kept, from ten on none, with rounding: 4.26 becomes 4.3% and 37.6
  // becomes 38%. An empty decimal is dropped, so 0 reads 0%, and 100 keeps its three digits.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{37.6f, "38%"}, {4.26f, "4.3%"}, {0.5f, "0.5%"}, {12, "12%"}, {100, "100%"}, {0, "0%"}};
  for (const Case& c : cases) EXPECT_EQ(FriendCheckScene::percentText(c.value), c.text) << c.value;
  EXPECT_EQ(FriendCheckScene::twoDecimals(1.5), "1.50");
  // The third decimal is rounded, not cut, and 1.5 is padded to two decimals.
  EXPECT_EQ(FriendCheckScene::twoDecimals(0.925), "0.93");
}

TEST_F(FriendRoad, TheSyncFillsTheTabsAndTheHubBadgeClearsOnceAllIsRead) {
  MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
  ASSERT_NE(hub, nullptr);
  f.stepFor(1.2f);
  EXPECT_TRUE(hub->boundMember("_friendBadge")->isVisible());
  EXPECT_NE(SqliteEntity::table()->get(SqliteEntity::playerArea(), MessageModel::kCatalogKey).find("90011"),
            std::string::npos)
      << "the catalog is on the device";

  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_friendCountLabel")), "1") << "before the first refresh";
  EXPECT_EQ(text(named(screen, "_friendMaxLabel")), std::to_string(WorldParPrototype::shared().maxfriends));
  std::vector<MessageCell*> chats = rows<MessageCell>(screen->table(FriendScene::kConversations));
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(text(named(chats[0], "_playerName")), "Ally");
  EXPECT_TRUE(named(chats[0], "_messageBadge"));
  // Lets the screen's refresh run. The count has to read 1 before and after it, so the first value
  // and the refreshed one agree.
  f.stepFor(1.1f);
  EXPECT_TRUE(named(screen, "_messageBadge")) << "the tab's badge";
  EXPECT_EQ(text(named(screen, "_friendCountLabel")), "1");

  // Opening the conversation is what marks the message as read. The unread message and the waiting
  // request both have to go before the hub's badge is expected to vanish at the end.
  tap(chats[0]);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneChat; }, 3));
  EXPECT_EQ(ChatHelper::share()->unreadCount(), 0);
  EXPECT_EQ(ChatHelper::share()->getSelectedFriendId(), kAlly);
  // The friends screen stayed below the chat on the scene stack, so its pointer can be used again
  // after the pop.
  gm->popScene(kTransitionNone);
  f.stepFrames(3);

  openTab(screen, FriendScene::kRequests);
  std::vector<MessageCell*> asks = rows<MessageCell>(screen->table(FriendScene::kRequests));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(text(named(asks[0], "_playerName")), "Rival");
  // Ignoring a request makes the server drop Rival's follow of the player, which the check on the
  // server's world confirms below.
  tap(named(asks[0], "onClickedButton", MessageCell::kIgnoreTag));
  settle();
  EXPECT_EQ(sent("CSQ_SocialUnfan"), 1u);
  EXPECT_EQ(ChatHelper::share()->sizeOfRequest(), 0);
  EXPECT_TRUE(rows<MessageCell>(screen->table(FriendScene::kRequests)).empty());
  EXPECT_FALSE(follows(kRival, role));

  tap(named(screen, "onClickedClose"));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneMainMenu; }, 3));
  f.stepFor(1.2f);
  EXPECT_FALSE(hub->boundMember("_friendBadge")->isVisible());
}

TEST_F(FriendRoad, ARequestFromAnotherPlayerAcceptedMakesAFriendGreetedOnBothSides) {
  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  // The tab is open before the request arrives, so the new row can only come from a reload caused
  // by the push.
  openTab(screen, FriendScene::kRequests);
  // A second player on the same server, with a session and socket of its own, plays the other
  // side.
  devserver_test::ZoneClient demo(*server);
  demo.login("demo", "demo-token");
  const std::int64_t asker = demo.role;
  server->server().run([asker](devserver::World& w) { w.player(asker)->role["level"] = 9; });  // friends open at 9
  devserver_test::ZoneSocket socket(*server);
  socket.init(demo.session);
  Json::Value follow(Json::objectValue);
  follow["player_id"] = Json::Int64(role);
  ASSERT_FALSE(socket.request("CSQ_SocialFollow", 2, follow).isMember("error"));
  // The push comes over a real socket, so this waits in real time while the stepped clock moves in
  // tiny steps. Two rows are expected: Rival's seeded request and the new one.
  ASSERT_TRUE(f.stepUntilReal([&] { return rows<MessageCell>(screen->table(FriendScene::kRequests)).size() == 2u; }, 20,
                              0.001f))
      << "the push reloads the open tab";

  MessageCell* ask = nullptr;
  // Finds the row by player id, so the test does not rely on the order of the two requests.
  for (MessageCell* row : rows<MessageCell>(screen->table(FriendScene::kRequests)))
    if (row->entry().getPlayerId() == demo.role) ask = row;
  ASSERT_NE(ask, nullptr);
  tap(named(ask, "onClickedButton", 2));
  settle();
  EXPECT_TRUE(FriendsModel::share()->isFriend(demo.role));
  EXPECT_EQ(ChatHelper::share()->sizeOfRequest(), 1) << "Rival's is left";
  // The new friend's greeting has to stand first among the local messages.
  const LocalMessage* greeting = MessageModel::share()->getLocalMessage(0);
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->getPlayerId(), demo.role);
  EXPECT_EQ(greeting->type, 0);
  bool told = false;
  // Other frames may arrive before the one wanted, so up to six are read, each with a wait of one
  // second, and a timeout ends the search. The type is checked first, because only a message frame
  // is read for its sender's status, where 3 means mutual.
  for (int i = 0; i < 6 && !told; ++i) {
    std::optional<Json::Value> frame = socket.probe.readJson(std::chrono::milliseconds(1000));
    if (!frame) break;
    told = (*frame)["type"] == "CSN_Message" && (*frame)["data"]["messages"][0]["from"]["status"] == 3;
  }
  EXPECT_TRUE(told) << "the other side hears it was accepted";
  openTab(screen, FriendScene::kFriends);
  // Ally and the player just accepted.
  EXPECT_EQ(rows<FriendCell>(screen->table(FriendScene::kFriends)).size(), 2u);
}

TEST_F(FriendRoad, TheSearchPagesFromTheServerThenWalksTheResultsHeld) {
  // Six matches against a page of five give one full page and one short page. The ids run from
  // 90101 to 90106 and the names from Scout1 to Scout6.
  server->server().run([](devserver::World& w) {
    for (int i = 1; i <= 6; ++i) {
      bool fromTemplate = false;
      w.createRole(90100 + i, 1, "stranger", &fromTemplate).role["roleName"] = "Scout" + std::to_string(i);
    }
  });
  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  openTab(screen, FriendScene::kSearch);
  EXPECT_FALSE(named(screen, "onClickedSearchMore")) << "no results yet";
  ASSERT_NE(screen->searchBox(), nullptr);
  // The key is typed and the entry ended before the search button sends it.
  screen->searchBox()->typeText("Scout");
  screen->searchBox()->pressReturn();
  tap(named(screen, "onClickedSearch"));
  settle();
  std::vector<SearchCell*> page = rows<SearchCell>(screen->table(FriendScene::kSearch));
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(text(named(page[0], "_playerName")), "Scout1");
  EXPECT_FALSE(named(screen, "_noSearchedPlayer"));

  tap(named(screen, "onClickedSearchMore"));
  settle();
  auto asked = server->log().find(devserver::LogQuery::forSocket("CSQ_SearchPlayer"));
  ASSERT_EQ(asked.size(), 2u);
  // The second request starts at offset 5, the number of results already held.
  EXPECT_EQ(asked[1].json["offset"].asInt(), 5);
  page = rows<SearchCell>(screen->table(FriendScene::kSearch));
  // The second page adds only Scout6, yet five rows show: the window starts at index 5 and goes on
  // at 0 to 3, giving Scout6, then Scout1 to Scout4.
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(text(named(page[0], "_playerName")), "Scout6");
  EXPECT_EQ(text(named(page[1], "_playerName")), "Scout1") << "the window wraps over the six held";

  // The last page brought one row instead of five, so the server has no more. This press only
  // moves the window from 5 to 10, and counting from 0, index 4 of the six is Scout5.
  tap(named(screen, "onClickedSearchMore"));
  f.stepFrames(3);
  EXPECT_EQ(sent("CSQ_SearchPlayer"), 2u) << "a short page ended the asking";
  page = rows<SearchCell>(screen->table(FriendScene::kSearch));
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(text(named(page[0], "_playerName")), "Scout5") << "10 mod 6 = 4";
}

TEST_F(FriendRoad, RemovingAFriendClosesBothDialogsOnlyWhenTheServerAccepts) {
  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendDetailedList* popup = allyPopup(screen);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(named(popup, "_playerName")), "Ally");
  tap(named(popup, "onClickedButton", FriendDetailedList::kRemove));
  auto* confirm = dynamic_cast<FriendDeleteConfirm*>(screen->childByTag(FriendScene::kDeleteConfirmTag));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(text(named(confirm, "_playerName")), "Ally");

  // The fault applies once: the first removal is refused with "busy", and the second press reaches
  // the server's normal handling.
  server->server().fault(devserver::Match::socket("CSQ_SocialUnfollow").once(), devserver::Fault::errorCode(9, "busy"));
  tap(named(confirm, "onClickedButton", FriendDeleteConfirm::kRemoveTag));
  settle();
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), "busy");
  // The box is dismissed first, so that the dialogs beneath can be checked and pressed again.
  messageBox()->confirmClicked(nullptr, 0);
  f.stepFrames(3);
  // Comparing pointers shows that the same two dialogs are still up, not new ones opened in their
  // place. The confirmation is then pressed a second time.
  EXPECT_EQ(screen->childByTag(FriendScene::kDetailedListTag), popup);
  EXPECT_EQ(screen->childByTag(FriendScene::kDeleteConfirmTag), confirm);
  EXPECT_TRUE(FriendsModel::share()->isFriend(kAlly));

  tap(named(confirm, "onClickedButton", FriendDeleteConfirm::kRemoveTag));
  settle();
  // Both dialogs are gone from here on, so popup and confirm must not be used any more.
  EXPECT_EQ(screen->childByTag(FriendScene::kDetailedListTag), nullptr);
  EXPECT_EQ(screen->childByTag(FriendScene::kDeleteConfirmTag), nullptr);
  EXPECT_FALSE(FriendsModel::share()->isFriend(kAlly));
  EXPECT_TRUE(rows<FriendCell>(screen->table(FriendScene::kFriends)).empty());
  // Removal ends the follow in both directions on the server, not just the player's own.
  EXPECT_FALSE(follows(role, kAlly) || follows(kAlly, role));
}

TEST_F(FriendRoad, AFriendlyFightPlaysAndTheSameFriendIsThenRefusedForTheDay) {
  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendDetailedList* popup = allyPopup(screen);
  ASSERT_NE(popup, nullptr);
  tap(named(popup, "onClickedButton", FriendDetailedList::kFight));
  FriendPVPConfirm* confirm = findIn<FriendPVPConfirm>(screen);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(text(named(confirm, "_fightNum")), "5");
  tap(named(confirm, "onClickedButton", FriendPVPConfirm::kFightTag));
  // Plays the fight through until the friends screen is on top again.
  finishBattle(kSceneFriend);
  EXPECT_EQ(MessageModel::share()->getFightCount(), 4);
  // The model already holds 4 when the battle ends; the label follows with the screen's refresh.
  f.stepFor(1.1f);
  EXPECT_EQ(text(named(screen, "_fightResidualCount")), "4");
  EXPECT_EQ(messageBox(), nullptr) << "no result dialog after a friendly fight";

  // The popup is still open after the battle. Four fights are left, so the refusal comes from
  // having fought this friend today, not from the count.
  tap(named(popup, "onClickedButton", FriendDetailedList::kFight));
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), localizedString("msg_6"));
  // The count stays at 1, so the second attempt was turned down on the client without asking the
  // server.
  EXPECT_EQ(sent("CSQ_SocialFight"), 1u);
}

TEST_F(FriendRoad, LookingAtAStrangersLineupChargesTheGems) {
  FriendScene* screen = searchOwnLevel();
  ASSERT_NE(screen, nullptr);
  std::vector<SearchCell*> found = rows<SearchCell>(screen->table(FriendScene::kSearch));
  // The empty key finds a single player of the own level here.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(text(named(found[0], "_playerName")), "Stranger");
  tap(named(found[0], "onClickedButton", SearchCell::kLookTag));
  FriendUseEyeConfirm* pay = findIn<FriendUseEyeConfirm>(screen);
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(text(named(pay, "_playerName")), "Stranger");
  EXPECT_EQ(text(named(pay, "_myEye")), "0");
  // Read after the payment dialog has opened, so the difference of 5 belongs to the payment alone.
  const int before = User::Self()->coin;
  tap(named(pay, "onClickedButton", FriendUseEyeConfirm::kPayTag));
  ASSERT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneFriendCheck; }, 20, 0.001f));
  EXPECT_EQ(FriendCheckScene::playerName(), "Stranger");
  EXPECT_EQ(User::Self()->coin, before - 5);
  const std::int64_t me = role;
  // The server's balance has to match the client's, so the charge is not merely a local display
  // change.
  EXPECT_EQ(server->server().run([&](devserver::World& w) { return w.player(me)->roleInt("coin"); }), before - 5);
  auto asked = server->log().find(devserver::LogQuery::forSocket("CSQ_GetPlayerDetail"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].json["player_id"].asInt64(), kStranger);
  // Type 1 goes with paying in gems.
  EXPECT_EQ(asked[0].json["type"].asInt(), 1);
}

TEST_F(FriendRoad, TheViewerShowsTheSelectedHerosValuesAndOnlyItsEquipment) {
  FriendScene* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendDetailedList* popup = allyPopup(screen);
  ASSERT_NE(popup, nullptr);
  tap(named(popup, "onClickedButton", FriendDetailedList::kLineup));
  ASSERT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneFriendCheck; }, 20, 0.001f));
  FriendCheckScene* viewer = nullptr;
  ASSERT_TRUE(
      f.stepUntil([&] { return (viewer = findIn<FriendCheckScene>(engine::Stage::shared().top())) != nullptr; }, 3));
  EXPECT_EQ(text(named(viewer, "_playerNameLabel")), "Ally");
  EXPECT_EQ(text(named(viewer, "_playerLvLabel")), "18");
  // The viewer opens with the first hero selected, without any tap.
  EXPECT_EQ(viewer->selectedUid(), 1);
  EXPECT_EQ(text(named(viewer, "_ba_as")), "0.93");
  // The fraction is cut to a whole percent here; percentText given 37.6 would show 38%.
  EXPECT_EQ(text(named(viewer, "_at_imr_p")), "37%") << "0.376 x 100, truncated";
  // Collects the tags of the six buttons whose member name ends in 1 to 6. An empty place carries
  // -1, so a button that is not found gives -99 and cannot pass for an empty one.
  auto tagsOf = [&](const std::string& member) {
    std::vector<int> tags;
    for (int i = 1; i <= 6; ++i) {
      engine::Node* button = nullptr;
      forEachInTree(viewer, [&](engine::Node* n) {
        const engine::LayoutNames* names = engine::LayoutNames::of(n);
        if (names && names->member() == member + std::to_string(i)) button = n;
      });
      tags.push_back(button ? button->tag() : -99);
    }
    return tags;
  };
  auto equipTags = [&] { return tagsOf("_equipButton"); };
  EXPECT_EQ(tagsOf("_heroSite"), (std::vector<int>{1, 2, 3, -1, -1, -1})) << "three heroes on sites 1 to 3";
  // Each tag is the id of the piece in that place. Pieces 1 and 2 sit in the first and last
  // places, and the four between are empty. The second hero's pieces continue the numbering with 3
  // and 4.
  EXPECT_EQ(equipTags(), (std::vector<int>{1, -1, -1, -1, -1, 2})) << "the first hero's two pieces";
  tap(named(viewer, "_heroSite2"));
  EXPECT_EQ(viewer->selectedUid(), 2);
  EXPECT_EQ(text(named(viewer, "_ba_as")), "1.50");
  EXPECT_EQ(text(named(viewer, "_at_iar_p")), "4%");
  EXPECT_EQ(equipTags(), (std::vector<int>{3, 4, -1, -1, -1, -1})) << "pieces of other heroes never show";
}

TEST_F(FriendRoad, EveryChannelFaultOfAPaidLineupLookEndsCleanly) {
  FriendScene* screen = searchOwnLevel();
  ASSERT_NE(screen, nullptr);
  road_faults::Road road = road_faults::overTheChannel("CSQ_GetPlayerDetail");
  // Works whether the payment dialog is still open from an earlier attempt or has to be opened
  // again from the stranger's row.
  road.post = [&] {
    FriendUseEyeConfirm* pay = findIn<FriendUseEyeConfirm>(screen);
    if (!pay) {
      std::vector<SearchCell*> found = rows<SearchCell>(screen->table(FriendScene::kSearch));
      ASSERT_EQ(found.size(), 1u);
      tap(named(found[0], "onClickedButton", SearchCell::kLookTag));
      pay = findIn<FriendUseEyeConfirm>(screen);
    }
    ASSERT_NE(pay, nullptr);
    tap(named(pay, "onClickedButton", FriendUseEyeConfirm::kPayTag));
  };
  road.role = role;
  // Only a whole reply is expected to lead to the viewer; after a broken one nothing is awaited
  // here.
  road.after = [&](bool whole) {
    if (whole) EXPECT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneFriendCheck; }, 20, 0.001f));
  };
  // Taken before the first attempt, so the final comparison covers the whole run: a charge for any
  // of the broken attempts would make the difference larger than 5.
  const int gems = User::Self()->coin;
  road_faults::run(f, *server, road);
  EXPECT_EQ(User::Self()->coin, gems - 5) << "paid once, by the whole reply";
}
