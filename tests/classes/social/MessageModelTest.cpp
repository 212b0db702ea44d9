// The private message store over a real SQLite file: the catalog, the pages of a conversation and the counts.
#include <string>
#include <vector>

#include "social/MessageModel.h"
#include "tests/classes/social/SocialFixture.h"

using MessageStore = SocialStore;

// A text from a friend changes two places at once: the entry in memory, with its unread and total
// counts, and the database, where the text becomes a row keyed by its message id in the sender's
// area.
TEST_F(MessageStore, AFriendsFirstTextOpensAnUnreadEntryAtTheFront) {
  befriend(20);
  store->addMessage(row(1, 20, 0, 1000), true);
  ASSERT_EQ(store->sizeOfLocalMessageCatalog(), 1);
  const LocalMessage* entry = store->getLocalMessage(0);
  EXPECT_EQ(entry->getPlayerId(), 20);
  EXPECT_EQ(entry->noRead, 1);
  EXPECT_EQ(entry->count, 1);
  EXPECT_EQ(store->unreadCount(), 1);
  EXPECT_FALSE(SqliteEntity::table()->get(MessageModel::area(20), "1").empty()) << "the text is a row";
  // The area is written out, not taken from playerArea(), so the test also holds its form: zone 1
  // and player 7, as the fixture sets them.
  EXPECT_NE(SqliteEntity::table()->get("player-1-7", MessageModel::kCatalogKey).find("\"no_read\""), std::string::npos);
}

TEST_F(MessageStore, ATextForTheOpenConversationIsReadAtOnce) {
  befriend(20);
  // Opening the conversation has to come before the texts, because it is what makes them count as
  // read on arrival.
  store->readBuddy(20, true);
  store->addMessage(row(1, 20, 0, 1000, "first"), true);
  store->addMessage(row(2, 20, 0, 2000, "second"), true);
  EXPECT_EQ(store->unreadCount(), 0);
  ASSERT_EQ(store->sizeOfMessage(), 2);
  EXPECT_EQ(store->getMessage(0)->text, "second");
  EXPECT_EQ(store->getReadBuddyId(), 20);
}

TEST_F(MessageStore, ATextFromAPlayerWhoseEntryIsARequestIsStoredButFilesNothing) {
  // Type 1 makes this a request, and player 30 is not befriended, so it gets an entry of its own.
  // The text that follows must not turn that entry into a conversation or raise the unread count.
  store->addMessage(row(1, 30, 1, 1000, ""), true);
  ASSERT_EQ(store->requestCount(), 1);
  store->addMessage(row(2, 30, 0, 2000), true);
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 1);
  EXPECT_EQ(store->getLocalMessage(0)->type, 1);
  EXPECT_EQ(store->unreadCount(), 0);
  EXPECT_FALSE(SqliteEntity::table()->get(MessageModel::area(30), "2").empty());
}

TEST_F(MessageStore, ARequestFromAFriendLeavesNoEntry) {
  befriend(20);
  // The same kind of row is filed as a request when its sender is not a friend; here befriend(20)
  // alone makes the difference.
  store->addMessage(row(1, 20, 1, 1000, ""), true);
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 0);
  EXPECT_EQ(store->requestCount(), 0);
}

TEST_F(MessageStore, ALongConversationComesInPagesOfAHundred) {
  befriend(20);
  // Dates rise with the ids, so newest first puts id 250 at index 0 and id 1 at index 249 once all
  // pages are in.
  for (int i = 1; i <= 250; ++i) store->addMessage(row(i, 20, 0, 1000 * i), false);
  ASSERT_EQ(store->getLocalMessage(0)->count, 250);
  store->readBuddy(20, true);
  EXPECT_EQ(store->unreadCount(), 0);
  EXPECT_EQ(store->getLocalMessage(0)->noRead, 0);
  std::vector<int> pages{store->sizeOfMessage()};
  EXPECT_TRUE(store->hasMore());
  EXPECT_EQ(store->getMessage(0)->messageId, 250) << "newest first";
  store->readMore();
  // sizeOfMessage() counts everything loaded so far, so a page is the difference: 200 - 100 = 100
  // here, then 250 - 200 = 50 for the last.
  pages.push_back(store->sizeOfMessage() - pages.back());
  EXPECT_TRUE(store->hasMore());
  store->readMore();
  pages.push_back(store->sizeOfMessage() - 200);
  EXPECT_EQ(pages, (std::vector<int>{100, 100, 50}));
  EXPECT_FALSE(store->hasMore());
  EXPECT_EQ(store->getMessage(249)->messageId, 1);
}

TEST_F(MessageStore, TheSyncSweepsAdjacentConversationsOfPlayersNoLongerFriends) {
  befriend(20);
  befriend(21);
  befriend(22);
  store->addMessage(row(1, 20, 0, 1000), true);
  store->addMessage(row(2, 21, 0, 2000), true);
  store->addMessage(row(3, 22, 0, 3000), true);
  // Players 21 and 22 are neighbours in the catalog. A sweep that erased one entry and then
  // stepped on would skip the other, so both must go.
  FriendsModel::share()->friends().remove(21);
  FriendsModel::share()->friends().remove(22);
  // A null sync brings no messages, so what changes in the catalog comes from the sweep alone.
  store->reset(Json::Value());
  ASSERT_EQ(store->sizeOfLocalMessageCatalog(), 1);
  EXPECT_EQ(store->getLocalMessage(0)->getPlayerId(), 20);
  EXPECT_EQ(store->unreadCount(), 1);
  EXPECT_TRUE(SqliteEntity::table()->get(MessageModel::area(21), "2").empty()) << "their rows go too";
}

TEST_F(MessageStore, CleaningANonFriendLowersOnlyTheCountOfWhatItRemoved) {
  // Player 40 holds two unread texts and player 41 one request. Cleaning 40 leaves 0 unread and 1
  // request; cleaning 41 leaves 2 unread and 0 requests.
  struct Case {
    int type;
    int unread, requests;  // after
  } cases[] = {{0, 0, 1}, {1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    befriend(40);
    store->addMessage(row(1, 40, 0, 1000), true);
    store->addMessage(row(2, 40, 0, 1100), true);
    FriendsModel::share()->friends().remove(40);  // a conversation of a player no longer a friend
    store->addMessage(row(3, 41, 1, 1200, ""), true);
    ASSERT_EQ(store->unreadCount(), 2);
    ASSERT_EQ(store->requestCount(), 1);
    store->cleanMessages(c.type == 0 ? 40 : 41, true);
    EXPECT_EQ(store->unreadCount(), c.unread);
    EXPECT_EQ(store->requestCount(), c.requests);
    store->cleanMessages(99, true);  // no entry: nothing changes
    // The entry is already gone, so a second cleaning must not subtract its counts again.
    store->cleanMessages(c.type == 0 ? 40 : 41, true);
    EXPECT_EQ(store->unreadCount(), c.unread) << "never below what is left";
    EXPECT_EQ(store->requestCount(), c.requests);
    // Both cases use the one shared store. Wiping the area removes the saved catalog, and the
    // reset after it reloads from there, so the next case starts empty.
    store->reset(Json::Value());
    SqliteEntity::table()->clean(SqliteEntity::playerArea());
    store->reset(Json::Value());
  }
}

TEST_F(MessageStore, CleaningTheOpenFriendKeepsItsPlaceholderAndDeletesTheRows) {
  befriend(20);
  store->addMessage(row(1, 20, 0, 1000), true);
  store->readBuddy(20, true);
  store->cleanMessages(20, true);
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 0);
  EXPECT_EQ(store->getReadBuddyId(), 20) << "the placeholder stands for the conversation";
  EXPECT_EQ(store->sizeOfMessage(), 0);
  EXPECT_TRUE(SqliteEntity::table()->get(MessageModel::area(20), "1").empty());
  // Cleaning does not close the conversation; unread() does, and the id of the open friend then
  // falls back to -1.
  store->unread();
  EXPECT_EQ(store->getReadBuddyId(), -1);
}

TEST_F(MessageStore, TheCatalogComesBackFromTheStoreAndAnUnreadableOneIsEmpty) {
  befriend(20);
  // Rows are keyed by message id, so two greetings with id 0 share one row and the later text
  // wins.
  store->addMessage(row(0, 20, 0, 1000, "greeting"), true);
  store->addMessage(row(0, 20, 0, 2000, "greeting again"), true);
  std::vector<std::string> rows;
  SqliteEntity::table()->gets(MessageModel::area(20), 0, 10, rows);
  ASSERT_EQ(rows.size(), 1u) << "the greeting's id 0 is replaced by the next greeting";
  EXPECT_NE(rows[0].find("greeting again"), std::string::npos);
  store->addMessage(row(9, 50, 1, 3000, ""), true);
  // Row 10 adds a text and row 11, of type 2, ends the friendship and takes the conversation with
  // it. The one entry left is the request from player 50.
  store->reset(sync({row(10, 20, 0, 4000, "new"), row(11, 20, 2, 5000, "")}));
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 1) << "the removal took the friend's conversation";
  EXPECT_FALSE(FriendsModel::share()->isFriend(20));
  EXPECT_EQ(store->requestCount(), 1);
  // The reset reads the catalog back from this row, so a text that does not parse must also clear
  // the entries and counts held in memory.
  SqliteEntity::table()->set(SqliteEntity::playerArea(), MessageModel::kCatalogKey, "[{not json");
  store->reset(Json::Value());
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 0);
  EXPECT_EQ(store->requestCount(), 0);
}
