// Private messages between friends and the zone's world chat: what a send is refused for, who hears of it, the
// page of lines on entering.
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

constexpr std::int64_t kAlly = 90011;
// A role the world knows but who is no friend of the veteran, so a message to it gets 101, while
// an id that no role has gets 100.
constexpr std::int64_t kStranger = 90013;
constexpr int kChatItem = 100013;

// The socket is held by pointer because it is made in the constructor's body, after the login
// whose session it joins with. The token is built from the uid, as the demo accounts here follow
// that pattern.
struct Player {
  Player(LoopbackServer& server, const std::string& uid) : client(server) {
    client.login(uid, uid + "-token");
    socket = std::make_unique<ZoneSocket>(server);
    EXPECT_FALSE(socket->init(client.session).isMember("error"));
  }
  // Raises the number before sending, so each request on this socket has one of its own, starting
  // at 2.
  Json::Value send(const char* type, const Json::Value& data) { return socket->request(type, ++id, data); }
  ZoneClient client;
  std::unique_ptr<ZoneSocket> socket;
  std::int64_t id = 1;
};

int code(const Json::Value& reply) { return reply["error"]["code"].asInt(); }

Json::Value privateText(std::int64_t to, const std::string& text) {
  Json::Value data(Json::objectValue);
  data["to_id"] = Json::Int64(to);
  data["type"] = 0;
  data["text"] = text;
  return data;
}

Json::Value worldLine(const std::string& text) {
  Json::Value data(Json::objectValue);
  data["message"] = text;
  return data;
}

// The veteran is declared after the server because its constructor already logs in and opens the
// socket. The helpers read and write items directly in the world, past the chat's own rules.
struct ChatMessages : ::testing::Test {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  Player veteran{server, "veteran"};

  // Counts the first stack of chat items it meets and returns 0 when there is none, so it fits a
  // role with a single stack.
  int chatItems(std::int64_t role) {
    return server.server().run([&](World& w) {
      for (const auto& [id, item] : w.player(role)->keyed["item"])
        if (item["itemId"].asInt() == kChatItem) return item["itemNum"].asInt();
      return 0;
    });
  }
  // Adds or replaces record 77 and leaves other stacks alone. With n at 0 the record still exists,
  // holding no items.
  void giveChatItems(std::int64_t role, int n) {
    server.server().run([&](World& w) {
      Json::Value item(Json::objectValue);
      item["id"] = 77;
      item["itemId"] = kChatItem;
      item["itemNum"] = n;
      w.player(role)->keyed["item"][77] = item;
      return 0;
    });
  }
};

}  // namespace

TEST_F(ChatMessages, AMessageToAFriendIsNumberedAndWaitsInTheFriendsQueue) {
  Json::Value reply = veteran.send("CSQ_SendMessage", privateText(kAlly, "see you at the caves"));
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  const std::int64_t id = reply["data"]["message_id"].asInt64();
  EXPECT_GT(id, 0);
  EXPECT_GT(reply["data"]["message_date"].asInt64(), 0);
  const std::int64_t me = veteran.client.role;
  // The friend is not connected in this test, so the message is looked for in the stored inbox, by
  // the number the sender was given.
  bool queued = server.server().run([&](World& w) {
    for (const Json::Value& m : w.player(kAlly)->social.inbox)
      if (m["message_id"].asInt64() == id)
        return m["type"].asInt() == 0 && m["from_id"].asInt64() == me && m["text"] == "see you at the caves";
    return false;
  });
  EXPECT_TRUE(queued);
}

TEST_F(ChatMessages, AMessageIsRefusedForAStrangerAnEmptyTextOrMoreThan300Bytes) {
  struct Case {
    std::int64_t to;
    std::string text;
    int code;
  };
  // The rows run from an unfriended role and an unknown one to a text with no bytes and one of
  // 301. Together with the send of exactly 300 below they fix both ends of the allowed length.
  const Case cases[] = {
      {kStranger, "hello", 101},
      {999999, "hello", 100},
      {kAlly, "", 1},
      {kAlly, std::string(301, 'a'), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(code(veteran.send("CSQ_SendMessage", privateText(c.to, c.text))), c.code) << c.to << " " << c.text.size();
  EXPECT_FALSE(veteran.send("CSQ_SendMessage", privateText(kAlly, std::string(300, 'a'))).isMember("error"));
}

TEST_F(ChatMessages, EnteringAnswersTheOtherRolesLinesNewestFirstAndOnlyNewerOnesAfterADate) {
  Json::Value all = veteran.send("CSQ_WorldChatIn", Json::Value(Json::objectValue))["data"]["messages"];
  // Two lines at least are needed, as the second query below starts from the date of the second
  // one.
  ASSERT_GE(all.size(), 2u);
  // The comparison is strict, so no two lines may share a date; otherwise asking for lines after a
  // date could lose one.
  for (Json::ArrayIndex i = 1; i < all.size(); ++i) EXPECT_GT(all[i - 1]["date"].asInt64(), all[i]["date"].asInt64());
  EXPECT_NE(all[0]["from_id"].asInt64(), veteran.client.role);
  EXPECT_FALSE(all[0]["from_name"].asString().empty());
  Json::Value after(Json::objectValue);
  // The date of the second newest line is sent back. Exactly one line in the answer shows that the
  // given date itself is left out; were it included, there would be two.
  after["date"] = all[1]["date"];
  Json::Value newer = veteran.send("CSQ_WorldChatIn", after)["data"]["messages"];
  ASSERT_EQ(newer.size(), 1u);
  EXPECT_EQ(newer[0], all[0]);
  EXPECT_FALSE(veteran.send("CSQ_WorldChatOut", Json::Value(Json::objectValue)).isMember("error"));
}

TEST_F(ChatMessages, ALineSpendsAChatItemAndReachesTheZonesOtherRoles) {
  // Connected before the line is sent, so that there is another role in the zone to push it to.
  Player demo{server, "demo"};
  const int before = chatItems(veteran.client.role);
  ASSERT_GT(before, 0);
  Json::Value reply = veteran.send("CSQ_WorldChatSend", worldLine("who wants a spar"));
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  EXPECT_EQ(reply["data"]["message"], "who wants a spar");
  EXPECT_EQ(reply["data"]["item_id"].asInt(), kChatItem);
  // The reply gives the number left after the cost of one, and the stored stack must agree with
  // it.
  EXPECT_EQ(reply["data"]["item_num"].asInt(), before - 1);
  EXPECT_EQ(chatItems(veteran.client.role), before - 1);
  Json::Value pushed = demo.socket->pushOf("CSN_WorldChatMessage");
  ASSERT_EQ(pushed["data"]["messages"].size(), 1u);
  EXPECT_EQ(pushed["data"]["messages"][0]["from_id"].asInt64(), veteran.client.role);
  EXPECT_EQ(pushed["data"]["messages"][0]["message"], "who wants a spar");
}

TEST_F(ChatMessages, ALineWithoutAChatItemIsRefusedWith253) {
  giveChatItems(veteran.client.role, 0);
  server.server().run([&](World& w) {
    auto& items = w.player(veteran.client.role)->keyed["item"];
    // erase() returns the iterator after the removed item, so the loop advances in its body and
    // not in its head; advancing an erased iterator would be invalid.
    for (auto it = items.begin(); it != items.end();)
      it = it->second["itemId"].asInt() == kChatItem ? items.erase(it) : std::next(it);
    return 0;
  });
  EXPECT_EQ(code(veteran.send("CSQ_WorldChatSend", worldLine("hello"))), 253);
  // The role has no chat item here either, yet the answer is 1 and not 253, so the text is checked
  // before the item.
  EXPECT_EQ(code(veteran.send("CSQ_WorldChatSend", worldLine(""))), 1);
}

TEST_F(ChatMessages, APageHoldsTheNewest50Lines) {
  // Each line costs one item, so a stack of 300 easily lasts for the 60 lines.
  giveChatItems(veteran.client.role, 300);
  for (int i = 0; i < 60; ++i)
    ASSERT_FALSE(veteran.send("CSQ_WorldChatSend", worldLine("line " + std::to_string(i))).isMember("error"));
  Json::Value page = veteran.send("CSQ_WorldChatIn", Json::Value(Json::objectValue))["data"]["messages"];
  ASSERT_EQ(page.size(), 50u);
  EXPECT_EQ(page[0]["message"], "line 59");
  Json::Value after(Json::objectValue);
  // Date 0 lies before all the lines, so this shows that the limit of 50 also holds when a date is
  // given.
  after["date"] = Json::Int64(0);
  EXPECT_EQ(veteran.send("CSQ_WorldChatIn", after)["data"]["messages"].size(), 50u);
}
