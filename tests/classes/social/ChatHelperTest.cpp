// The chat state: time separators between messages and the bubble textures kept per message id.
#include "social/ChatHelper.h"

#include "tests/classes/social/SocialFixture.h"

namespace {

// Drives the shared chat helper straight from the message store, with no screen. Messages are
// stored under a friend first and then loaded by readBuddy, after which index 0 is the newest and
// higher indexes are older. The helper outlives each test, so TearDown leaves the conversation
// before the store is torn down.
struct ChatState : SocialStore {
  ChatHelper* chat = ChatHelper::share();
  void TearDown() override {
    chat->unread();
    SocialStore::TearDown();
  }
  // Opens the conversation of friend 20 holding messages of these ids and dates (the first the oldest).
  void open(std::initializer_list<std::pair<std::int64_t, std::int64_t>> messages) {
    befriend(20);
    for (const auto& [id, date] : messages) store->addMessage(row(id, 20, 0, date, "text " + std::to_string(id)), true);
    chat->readBuddy(20);
  }
};

}  // namespace

TEST_F(ChatState, FiveMinutesApartShareATagAndOneMillisecondMoreSplits) {
  // Index 0 is id 3. Each message is compared with the next older one, and a gap must exceed
  // 300000 ms to split.
  open({{1, 1000}, {2, 301000}, {3, 601001}});
  ASSERT_EQ(chat->messageSize(), 3);
  EXPECT_TRUE(chat->needSplit(0)) << "601001 - 301000 = 300001";
  EXPECT_FALSE(chat->needSplit(1)) << "301000 - 1000 = 300000";
  EXPECT_TRUE(chat->needSplit(2)) << "the oldest loaded";
  EXPECT_FALSE(chat->needSplit(3)) << "the load-more row";
}

TEST_F(ChatState, BubblesAreCachedByTheWholeMessageIdUntilTheConversationChanges) {
  // This is 4294967297, whose low 32 bits are 1, the same as the other message's id.
  const std::int64_t high = (std::int64_t(1) << 32) + 1;
  open({{1, 1000}, {high, 2000}});
  engine::Size newest, oldest;
  engine::Texture* a = chat->getTextureAndSize(0, newest);
  engine::Texture* b = chat->getTextureAndSize(1, oldest);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "ids that share their low 32 bits are two bubbles";
  EXPECT_EQ(chat->cachedTextures(), 2u);
  engine::Size again;
  EXPECT_EQ(chat->getTextureAndSize(0, again), a);
  EXPECT_EQ(again.width, newest.width);
  // Two messages are loaded, so index 5 is out of range and gives null.
  EXPECT_EQ(chat->getTextureAndSize(5, again), nullptr);
  // Reading another friend's conversation must drop the bubbles cached for the first.
  befriend(21);
  chat->readBuddy(21);
  EXPECT_EQ(chat->cachedTextures(), 0u);
  EXPECT_EQ(chat->getChattingBuddyId(), 21);
  EXPECT_NE(chat->getChattingBudddy(), nullptr);
}

TEST_F(ChatState, ALongTextWrapsAtTheMaximumWidth) {
  befriend(20);
  // The 200 letters contain no space, so the text has to break inside a word to stay within 400.
  store->addMessage(row(1, 20, 0, 1000, std::string(200, 'w')), true);
  store->addMessage(row(2, 20, 0, 2000, "ok"), true);
  chat->setParams("Helvetica", 32, 400);
  chat->readBuddy(20);
  engine::Size wide, narrow;
  chat->getTextureAndSize(1, wide);
  chat->getTextureAndSize(0, narrow);
  EXPECT_LE(wide.width, 400);
  EXPECT_GT(wide.height, narrow.height);
  EXPECT_LT(narrow.width, 400);
  // The helper is shared, so the width of 400 set above would otherwise carry over into later
  // tests.
  chat->setParams("Helvetica", 32, 300);
}
