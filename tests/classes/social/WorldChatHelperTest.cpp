// The world chat model fed frames through a fake socket: what entering, sending and pushes keep, and what the
// callbacks get.
#include "social/WorldChatHelper.h"

#include <json/reader.h>

#include <string>
#include <vector>

#include "data/User.h"
#include "net/JsonRequest.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/support/FakeWs.h"
#include "tests/support/FrameStepper.h"

using testing_support::FakeWs;
using testing_support::FakeWsConnection;

namespace {

// The helper, the socket delegate and the user are shared objects that outlive a test, so they are
// cleared in TearDown, and the helper in SetUp too. Each test starts with a socket that has
// already been answered with CSA_Init, and talks to the model through answer() and push().
struct WorldChatModel : ::testing::Test {
  testing_support::FrameStepper frames;
  NetworkSwitch network;
  FakeWs& fake = FakeWs::install();
  WebSocketDelegate* ws = WebSocketDelegate::share();
  WorldChatHelper* chat = WorldChatHelper::share();
  FakeWsConnection* socket = nullptr;

  void SetUp() override {
    chat->clear();
    loadChannelTexts();
    User::Self()->roleId = 7;
    User::Self()->roleName = "Me";
    ws->init("http://127.0.0.1:9000/zone/1");
    ws->login("sess-1");
    // The fake connection is fetched after a frame has run; the assertion below stops the test if
    // the login opened none.
    frames.step();
    socket = fake.last();
    ASSERT_TRUE(socket);
    answer("CSA_Init", Json::Value(Json::objectValue));
  }
  void TearDown() override {
    chat->clear();
    ws->close();
    User::Self()->clear();
  }
  // An answer to the latest request.
  void answer(const char* type, const Json::Value& data, int code = 0) {
    Json::Value envelope(Json::objectValue);
    envelope["type"] = type;
    // packet_id is the id the next request will take, so one less is the latest request. With two
    // requests outstanding only the later one is answered.
    envelope["id"] = JsonRequest::packet_id - 1;
    envelope["data"] = data;
    if (code != 0) {
      envelope["error"]["code"] = code;
      envelope["error"]["desc"] = "refused";
    }
    socket->deliverText(envelope.toStyledString());
    frames.step();
  }
  void push(int from, int count) {
    Json::Value data(Json::objectValue);
    data["messages"] = Json::Value(Json::arrayValue);
    for (int i = from; i < from + count; ++i) data["messages"].append(line(i));
    Json::Value envelope(Json::objectValue);
    envelope["type"] = "CSN_WorldChatMessage";
    envelope["data"] = data;
    socket->deliverText(envelope.toStyledString());
    frames.step();
  }
  // Name, text and date all follow from i, so a higher i is also a newer line: line(2) is dated
  // 100002.
  static Json::Value line(int i) {
    Json::Value row(Json::objectValue);
    row["from_id"] = Json::Int64(1000 + i);
    row["from_name"] = "p" + std::to_string(i);
    row["message"] = "line " + std::to_string(i);
    row["date"] = Json::Int64(100000 + i);
    return row;
  }
  std::vector<Json::Value> sent(const char* type) const {
    std::vector<Json::Value> out;
    for (const std::string& text : socket->sentTexts()) {
      Json::Value frame;
      if (Json::Reader().parse(text, frame) && frame["type"] == type) out.push_back(frame);
    }
    return out;
  }
};

}  // namespace

TEST_F(WorldChatModel, With199LinesHeldAPushOf5KeepsTheNewest200) {
  std::vector<std::string> handed;
  chat->enter([](int, const std::string&) {},
              [&](const std::vector<const WorldMessage*>& lines) {
                for (const WorldMessage* l : lines) handed.push_back(l->message);
              });
  push(0, 199);
  // Forgets the first 199 lines, so that the comparison below sees the second push alone.
  handed.clear();
  push(199, 5);
  ASSERT_EQ(chat->size(), 200);
  EXPECT_EQ(chat->get(0)->message, "line 4");
  EXPECT_EQ(chat->get(195)->message, "line 199");
  EXPECT_EQ(chat->get(199)->message, "line 203");
  EXPECT_EQ(handed, (std::vector<std::string>{"line 199", "line 200", "line 201", "line 202", "line 203"}));
  EXPECT_EQ(chat->get(200), nullptr);
  EXPECT_EQ(chat->get(-1), nullptr);
}

TEST_F(WorldChatModel, EnteringSendsAnEmptyObjectThenTheNewestDateAndKeepsTheAnswerOldestFirst) {
  // The start value -5 is one no answer here carries, so a callback that never ran would show.
  int code = -5;
  chat->enter([&](int c, const std::string&) { code = c; }, nullptr);
  std::vector<Json::Value> asked = sent("CSQ_WorldChatIn");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0]["data"].isObject() && asked[0]["data"].empty());
  EXPECT_EQ(asked[0]["codec"].asInt(), 1);
  Json::Value data(Json::objectValue);
  // The answer lists the newer line first, while the model must hold the older one at index 0.
  data["messages"].append(line(2));
  data["messages"].append(line(1));
  answer("CSA_WorldChatIn", data);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(chat->size(), 2);
  EXPECT_EQ(chat->get(0)->message, "line 1");
  chat->enter(nullptr, nullptr);
  // The newest held line is line(2), so the date asked from is 100000 + 2. This second request
  // stays unanswered.
  EXPECT_EQ(sent("CSQ_WorldChatIn")[1]["data"]["date"].asInt64(), 100002);
  // An error reaches the callback only.
  chat->enter([&](int c, const std::string&) { code = c; }, nullptr);
  // The same lines come along with error 9, yet the size stays at 2.
  answer("CSA_WorldChatIn", data, 9);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(chat->size(), 2);
}

// The answer names no sender: id 7 and "Me" come from User::Self() as SetUp filled it, the text
// from the send call, and the date 555 from the answer.
TEST_F(WorldChatModel, ASendAnswerWithAnEmptyTextFallsBackToTheSentOne) {
  int code = -5, item = 0, count = 0;
  chat->send("hello there", [&](int c, const std::string&, int i, int n) {
    code = c;
    item = i;
    count = n;
  });
  Json::Value data(Json::objectValue);
  data["message"] = "";
  data["date"] = Json::Int64(555);
  data["item_id"] = 100013;
  data["item_num"] = 2;
  answer("CSA_WorldChatSend", data);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(item, 100013);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(chat->size(), 1);
  EXPECT_EQ(chat->get(0)->message, "hello there");
  EXPECT_EQ(chat->get(0)->fromId, 7);
  EXPECT_EQ(chat->get(0)->fromName, "Me");
  EXPECT_EQ(chat->get(0)->date, 555);
}

TEST_F(WorldChatModel, ARefusedSendKeepsNoLineAndLeavingForgetsTheCallbacks) {
  int code = -5;
  chat->send("hi", [&](int c, const std::string&, int, int) { code = c; });
  answer("CSA_WorldChatSend", Json::Value(Json::objectValue), 253);
  EXPECT_EQ(code, 253);
  EXPECT_EQ(chat->size(), 0);
  // Leaving drops the receiving callback but not the model's own upkeep: the push afterwards is
  // still stored, so the size becomes 1 while received stays false.
  bool received = false;
  chat->enter(nullptr, [&](const std::vector<const WorldMessage*>&) { received = true; });
  chat->leave();
  std::vector<Json::Value> out = sent("CSQ_WorldChatOut");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].isMember("codec"));
  push(0, 1);
  EXPECT_FALSE(received);
  EXPECT_EQ(chat->size(), 1);
}
