// The private chat with Ally against the local server's demo world over loopback, as the veteran, opened the way
// the friends screen opens it and driven through the touch router on the stepped clock.
#include <gtest/gtest.h>

#include <string>

#include "base/TableUtil.h"
#include "data/L10NPrototype.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextField.h"
#include "social/ChatHelper.h"
#include "social/ChatScene.h"
#include "social/FriendPVPConfirm.h"
#include "social/Message.h"
#include "social/MessageModel.h"
#include "social/TextCell.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/social/SocialRoad.h"

namespace {

// Runs the private chat screen end to end: openChat fills the store, selects Ally and pushes the
// scene, then the tests type and tap as a player would. Results are checked on both sides, in the
// client's helper and labels and in Ally's inbox inside the server's world. Row and message
// indexes count from the newest, so a fresh message appears at 0. Sending and fighting need settle
// or a wait for the message box, because the replies come from a real server.
class ChatRoad : public SocialRoad {
 protected:
  // The shared helper leaves the conversation before the world under it is torn down.
  void TearDown() override {
    ChatHelper::share()->unread();
    SocialRoad::TearDown();
  }

  // Ally's conversation, after `stored` more of the player's own messages are filed under it.
  ChatScene* openChat(int stored = 0) {
    MessageModel* store = MessageModel::share();
    // Ids and dates rise together, so the last message filed is also the newest.
    for (int i = 0; i < stored; ++i) {
      Message m;
      m.messageId = 5000 + i;
      m.fromId = store->getOwnPlayerId();
      m.type = 0;
      m.date = 1000000 + i;
      m.text = "m" + std::to_string(i);
      store->addMessage(kAlly, m, true);
    }
    // The conversation is loaded after the messages are filed and before the scene is pushed, so
    // the screen finds it ready when it is built.
    ChatHelper::share()->readBuddy(kAlly);
    ChatHelper::share()->setSelectedFriendId(kAlly);
    gm->pushSceneWithID(kSceneChat, kTransitionNone);
    ChatScene* screen = nullptr;
    // The lookup stores its result in screen on each try. If the scene never appears the
    // expectation fails but null is still returned, so callers assert on it.
    EXPECT_TRUE(f.stepUntil([&] { return (screen = findIn<ChatScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    f.stepFrames(2);
    return screen;
  }
  // Waits for the shared message box.
  ErrorDialog* awaitBox() {
    EXPECT_TRUE(f.stepUntilReal([&] { return messageBox() != nullptr; }, 20, 0.001f));
    return messageBox();
  }
  // Gives null for a missing screen or table and for a cell that is not a TextCell, so a test can
  // assert on one value.
  static TextCell* row(ChatScene* screen, int index) {
    return screen && screen->table() ? dynamic_cast<TextCell*>(screen->table()->cellAtIndex(index)) : nullptr;
  }
  void type(ChatScene* screen, const std::string& text) {
    // A failed assertion leaves just this helper, and the calling test goes on.
    ASSERT_NE(screen->editBox(), nullptr);
    screen->editBox()->typeText(text);
    f.stepFrames(1);
  }
  // Ally's queue on the server holds a text message from the veteran with exactly this text.
  bool allyHeard(const std::string& text) {
    // Both sender and text have to match, so messages already waiting in the inbox do not count as
    // heard. The world is read within run, on the server's side.
    const std::int64_t me = role;
    return server->server().run([&](devserver::World& w) {
      for (const Json::Value& m : w.player(kAlly)->social.inbox)
        if (m["from_id"].asInt64() == me && m["text"] == text) return true;
      return false;
    });
  }
};

}  // namespace

TEST_F(ChatRoad, TheScreenShowsTheFriendAndTheWaitingMessageInAGreyBubble) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_playerName")), "Ally");
  ASSERT_EQ(screen->table()->cellCount(), 1);
  TextCell* first = row(screen, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->friendBubble()->isVisible());
  EXPECT_FALSE(first->ownBubble()->isVisible());
  EXPECT_TRUE(first->dateTag()->isVisible()) << "the oldest message carries its date";
}

TEST_F(ChatRoad, SpacesOnlySendNothingAndKeepTheText) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  // A text of blanks counts as empty for sending, yet it must not be cleared from the box.
  type(screen, "   ");
  tap(named(screen, "onClickedSend"));
  settle();
  EXPECT_EQ(sent("CSQ_SendMessage"), 0u);
  EXPECT_EQ(screen->typedText(), "   ");
}

TEST_F(ChatRoad, TheHundredthCharacterSendsTheMessageAndTheNinetyNinthDoesNot) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  const std::string ninetyNine(99, 'a');
  type(screen, ninetyNine);
  settle();
  EXPECT_EQ(sent("CSQ_SendMessage"), 0u);
  // Multi-byte characters count once each.
  type(screen, "\xe5\xa5\xbd");
  // No send button is tapped here: reaching 99 + 1 = 100 characters triggers the send by itself,
  // even though the last character takes three bytes.
  settle();
  EXPECT_EQ(sent("CSQ_SendMessage"), 1u);
  EXPECT_TRUE(allyHeard(ninetyNine + "\xe5\xa5\xbd"));
  EXPECT_EQ(screen->typedText(), "");
  EXPECT_EQ(screen->editBox()->text(), "");
  // One message was waiting from Ally and one was just sent. The sent one is the newest and so has
  // index 0.
  ASSERT_EQ(ChatHelper::share()->messageSize(), 2);
  EXPECT_EQ(ChatHelper::share()->getMessage(0)->fromId, MessageModel::share()->getOwnPlayerId());
  TextCell* newest = row(screen, 0);
  ASSERT_NE(newest, nullptr);
  EXPECT_TRUE(newest->ownBubble()->isVisible());
}

TEST_F(ChatRoad, AOneCharacterMessageStillGetsABubble50By65) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  type(screen, "i");
  tap(named(screen, "onClickedSend"));
  settle();
  // A text far smaller than the bubble's least size.
  ChatHelper::share()->setParams("Helvetica", 8, 400);
  // The row was laid out with the previous font, so the table is reloaded to size the bubble again
  // from the smaller text.
  reloadTableData(screen->table(), true);
  f.stepFrames(1);
  TextCell* newest = row(screen, 0);
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->ownBubble()->contentSize().width, 50);
  EXPECT_EQ(newest->ownBubble()->contentSize().height, 65);
}

TEST_F(ChatRoad, AFailedSendShowsTheServersTextAndKeepsTheTypedText) {
  // The server has ended the friendship; the client does not know yet.
  const std::int64_t me = role;
  // Only the server's record changes, so the client still lets the message out and the refusal has
  // to come back as a reply.
  server->server().run([&](devserver::World& w) { return w.player(kAlly)->follows.erase(me); });
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  type(screen, "are you there");
  tap(named(screen, "onClickedSend"));
  settle();
  EXPECT_EQ(sent("CSQ_SendMessage"), 1u);
  ASSERT_NE(awaitBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), "不是好友");
  EXPECT_EQ(screen->typedText(), "are you there");
  EXPECT_EQ(screen->editBox()->text(), "are you there");
  // Just Ally's waiting message is left: a refused message is not added to the conversation.
  EXPECT_EQ(ChatHelper::share()->messageSize(), 1);
}

TEST_F(ChatRoad, ABuddyWhoLeftTheFriendListLeavesTheLabelsEmptyAndAnswersMsg5) {
  // The client's own list loses Ally before the screen opens, so both the fight and the send are
  // stopped locally.
  FriendsModel::share()->friends().remove(kAlly);
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_playerName")), "");
  tap(named(screen, "onClickedButton", ChatScene::kFightTag));
  ASSERT_NE(awaitBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), localizedString("msg_5"));
  // Confirming the fight button's box leaves the screen open, which the typing below relies on.
  // Confirming the box after a send is what closes it.
  messageBox()->confirmClicked(nullptr, 0);
  f.stepFrames(3);
  type(screen, "hello");
  tap(named(screen, "onClickedSend"));
  EXPECT_EQ(sent("CSQ_SendMessage"), 0u);
  ASSERT_NE(awaitBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), localizedString("msg_5"));
  messageBox()->confirmClicked(nullptr, 0);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneMainMenu; }, 3)) << "the screen goes";
  // -1 stands for no conversation being read.
  EXPECT_EQ(MessageModel::share()->getReadBuddyId(), -1);
  f.stepFor(1.0f);  // the fade ends before the stage goes
}

TEST_F(ChatRoad, LoadMoreShowsFor101StoredMessagesAndNotFor100) {
  struct Case {
    int stored;
    bool more;
  };
  ChatHelper* chat = ChatHelper::share();
  // At most 100 messages load at first. With 100 stored there are 100 rows; with 101 there are 100
  // messages and the load-more row, 101 cells in all.
  for (const Case& c : {Case{100, false}, Case{101, true}}) {
    SCOPED_TRACE(c.stored);
    // Ally's waiting message and those of the previous pass would otherwise shift the counts
    // around the limit of 100.
    chat->cleanMessages(kAlly);  // the conversation holds only these
    ChatScene* screen = openChat(c.stored);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chat->hasMore(), c.more);
    EXPECT_EQ(screen->table()->cellCount(), 100 + (c.more ? 1 : 0));
    if (c.more) {
      // The load-more row comes after the oldest loaded message, at index 100 and at the top of
      // the view. Scrolling there brings its cell into being so it can be tapped.
      tableScrollToTop(screen->table(), false);
      f.stepFrames(1);
      TextCell* top = row(screen, 100);
      ASSERT_NE(top, nullptr);
      EXPECT_TRUE(top->loadMore()->isVisible());
      EXPECT_EQ(screen->getItemHeight(100), 80);
      tap(top->loadMore());
      EXPECT_EQ(chat->messageSize(), 101);
      EXPECT_FALSE(chat->hasMore());
      // Still 101 cells, but made up differently: the 101st message has taken the place of the
      // load-more row.
      EXPECT_EQ(screen->table()->cellCount(), 101);
    }
    // The scene is popped so that the next pass opens a screen of its own instead of finding this
    // one.
    gm->popScene(kTransitionNone);
    f.stepFrames(3);
  }
}

TEST_F(ChatRoad, AFriendlyFightFromTheChatMakesTheFightButtonAnswerMsg6) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  tap(named(screen, "onClickedButton", ChatScene::kFightTag));
  f.stepFrames(3);
  FriendPVPConfirm* confirm = findIn<FriendPVPConfirm>(screen);
  ASSERT_NE(confirm, nullptr);
  tap(named(confirm, "onClickedButton", FriendPVPConfirm::kFightTag));
  settle();
  finishBattle(kSceneChat);
  f.stepFor(1.1f);  // the fade back
  EXPECT_EQ(sent("CSQ_SocialFight"), 1u);
  EXPECT_EQ(MessageModel::share()->getFightCount(), 4);
  // The fight just fought has used up the chance for another, so this tap is answered with a box
  // at once, without waiting for a reply.
  tap(named(screen, "onClickedButton", ChatScene::kFightTag));
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), localizedString("msg_6"));
}

TEST_F(ChatRoad, APushFromAllyIsStoredBeforeTheScreenRefreshes) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  Json::Value row(Json::objectValue);
  row["message_id"] = Json::Int64(777);
  row["type"] = 0;
  row["from_id"] = Json::Int64(kAlly);
  row["from"]["player_id"] = Json::Int64(kAlly);
  row["from"]["status"] = 3;
  row["text"] = "pushed hello";
  // A late date makes the pushed message the newest, so it is expected at index 0.
  row["message_date"] = Json::Int64(2000000000000);
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(99);
  data["messages"].append(row);
  server->server().push(static_cast<devserver::AccountId>(role), "CSN_Message", data);
  // The wait ends as soon as the table has two rows, and the store is read with no further frame.
  // A refresh that ran ahead of the storing would fail here.
  ASSERT_TRUE(f.stepUntilReal([&] { return screen->table()->cellCount() == 2; }, 20, 0.001f));
  EXPECT_EQ(ChatHelper::share()->getMessage(0)->text, "pushed hello");
  EXPECT_EQ(ChatHelper::share()->getMessage(0)->messageId, 777);
}

TEST_F(ChatRoad, EveryChannelFaultOfASentMessageEndsCleanly) {
  ChatScene* screen = openChat();
  ASSERT_NE(screen, nullptr);
  road_faults::Road road = road_faults::overTheChannel("CSQ_SendMessage");
  road.post = [&] {
    // The step can run again after a failed send, which leaves the text in the box. Typing just
    // when it is empty keeps the text from being doubled.
    if (screen->typedText().empty()) type(screen, "are you there");
    tap(named(screen, "onClickedSend"));
  };
  // The number of messages held is the client state compared across the faults.
  road.fields = [] { return "held " + std::to_string(ChatHelper::share()->messageSize()); };
  road.after = [&](bool whole) {
    if (!whole) EXPECT_EQ(screen->typedText(), "are you there") << "a failed send keeps the typed text";
  };
  road.role = role;
  road_faults::run(f, *server, road);
  EXPECT_TRUE(allyHeard("are you there"));
}
