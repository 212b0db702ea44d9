/*
 * Runs a WsClient against a server on the loopback interface and checks the exact sequence of
 * events its listener sees. The fixture registers an echo handler, then a test opens the client,
 * sends JSON text and steps frames until the recorder shows what it waits for. The recorder is the
 * shared state: its event list proves the order and number of callbacks, its message list the
 * payloads. Faults and extra routes set on the server force closes, refusals, time-outs and binary
 * replies.
 */
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "engine/net/WsClient.h"
#include "engine/services/Codec.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Ports.h"

using namespace engine;
using devserver::Fault;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using devserver::SocketCall;
using devserver::SocketReply;
using testing_support::FrameStepper;
using testing_support::LoopbackServer;

namespace {

struct Received {
  std::string text;
  bool binary;
};

class Recorder : public WsListener {
 public:
  void onOpen(WsClient*) override { events.push_back("open"); }
  void onMessage(WsClient*, const std::vector<std::uint8_t>& bytes, bool isBinary) override {
    events.push_back(isBinary ? "binary" : "text");
    messages.push_back(Received{std::string(bytes.begin(), bytes.end()), isBinary});
  }
  void onClose(WsClient*) override { events.push_back("close"); }
  void onError(WsClient*, WsError error) override { events.push_back(std::string("error ") + wsErrorName(error)); }

  // Looks at the last event, not at whether a close ever came, so an event delivered after the
  // close turns this false again.
  bool closed() const { return !events.empty() && events.back() == "close"; }
  std::vector<std::string> events;
  std::vector<Received> messages;
};

Json::Value parse(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder b;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(b.newCharReader());
  reader->parse(text.data(), text.data() + text.size(), &v, &errors);
  return v;
}

class WsLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server->onSocket("CSQ_Echo", [](SocketCall& call) { return SocketReply::ok(call.data()); });
    client = WsClient::create();
  }

  // A failed ASSERT leaves this helper, not the test that called it.
  void openAndWait() {
    ASSERT_TRUE(client->open(server.socketUrl(), &listener));
    // Any first event ends the wait, so a failed connection shows at once as a wrong event list
    // instead of using up the limit.
    frames.stepUntilReal([this] { return !listener.events.empty(); }, 30);
    ASSERT_EQ(listener.events, (std::vector<std::string>{"open"}));
  }

  // A close ends the wait too, since no more messages can be expected then. Callers must therefore
  // still check how many arrived.
  void waitForMessages(std::size_t n) {
    frames.stepUntilReal([this, n] { return listener.messages.size() >= n || listener.closed(); }, 30);
  }

  // Members are destroyed in reverse order, so the client handle is let go before the listener it
  // was given by raw pointer, and before the server.
  FrameStepper frames;
  LoopbackServer server;
  Recorder listener;
  Retained<WsClient> client;
};

}  // namespace

TEST_F(WsLoopbackTest, OpenThenTextRepliesArriveInOrder) {
  openAndWait();
  EXPECT_EQ(client->state(), WsState::Open);
  ASSERT_TRUE(client->sendText("{\"type\":\"CSQ_Echo\",\"id\":1,\"data\":{\"n\":1}}"));
  ASSERT_TRUE(client->sendText("{\"type\":\"CSQ_Echo\",\"id\":2,\"data\":{\"n\":2}}"));
  waitForMessages(2);
  ASSERT_EQ(listener.messages.size(), 2u);
  // Ids and payloads count from 1 in the order sent: i = 0 must find id 1 and n 1, i = 1 must find
  // id 2 and n 2.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(listener.messages[i].binary);
    Json::Value reply = parse(listener.messages[i].text);
    EXPECT_EQ(reply["type"].asString(), "CSA_Echo");
    EXPECT_EQ(reply["id"].asInt(), i + 1);
    EXPECT_EQ(reply["data"]["n"].asInt(), i + 1);
  }
}

TEST_F(WsLoopbackTest, BinaryFrameArrivesWholeAndMarkedBinary) {
  server->fault(Match::socket("CSQ_Echo"), Fault::binary());
  openAndWait();
  ASSERT_TRUE(client->sendText("{\"type\":\"CSQ_Echo\",\"id\":7,\"data\":{\"s\":\"" + std::string(5000, 'q') + "\"}}"));
  waitForMessages(1);
  ASSERT_EQ(listener.messages.size(), 1u);
  EXPECT_TRUE(listener.messages[0].binary);
  // The binary payload is the reply in compressed form, so it has to be inflated before it parses
  // as JSON.
  codec::Bytes json;
  ASSERT_TRUE(codec::inflate(listener.messages[0].text.data(), listener.messages[0].text.size(), json));
  Json::Value reply = parse(std::string(json.begin(), json.end()));
  EXPECT_EQ(reply["id"].asInt(), 7);
  EXPECT_EQ(reply["data"]["s"].asString().size(), 5000u);
}

TEST_F(WsLoopbackTest, ServerCloseGivesOneCloseAndNoError) {
  server->fault(Match::socket("CSQ_Echo"), Fault::close());
  openAndWait();
  ASSERT_TRUE(client->sendText("{\"type\":\"CSQ_Echo\",\"id\":1,\"data\":{}}"));
  frames.stepUntilReal([this] { return listener.closed(); }, 30);
  // A few more frames give a second close or a late error the chance to be recorded before the
  // exact comparison.
  frames.stepFrames(3);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "close"}));
  EXPECT_EQ(client->state(), WsState::Closed);
  EXPECT_FALSE(client->sendText("after"));
}

TEST_F(WsLoopbackTest, ClientCloseEndsWithOneClose) {
  openAndWait();
  client->close();
  // close() only begins the closing: the state is Closing at once, while the listener hears of it
  // in a later frame.
  EXPECT_EQ(client->state(), WsState::Closing);
  frames.stepUntilReal([this] { return listener.closed(); }, 30);
  frames.stepFrames(3);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(WsLoopbackTest, RefusedConnectionGivesConnectionFailedThenClose) {
  // open() returns true although the port refuses; the failure reaches the caller through the
  // listener alone.
  ASSERT_TRUE(
      client->open("ws://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/socket", &listener));
  frames.stepUntilReal([this] { return listener.closed(); }, 30);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"error connection failed", "close"}));
}

TEST_F(WsLoopbackTest, RefusedUpgradeGivesConnectionFailed) {
  server->onRoute("GET", "/plain", [](const RawCall&) { return Reply::text("not a socket", "text/plain", 404); });
  ASSERT_TRUE(client->open("ws://127.0.0.1:" + std::to_string(server.port()) + "/plain", &listener));
  frames.stepUntilReal([this] { return listener.closed(); }, 30);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"error connection failed", "close"}));
}

TEST_F(WsLoopbackTest, UnansweredHandshakeIsATimeOut) {
  server->onRoute("GET", "/hold", [](const RawCall&) { return Reply::text("never sent"); });
  server->fault(Match::raw("/hold"), Fault::neverAnswer());
  ASSERT_TRUE(client->open("ws://127.0.0.1:" + std::to_string(server.port()) + "/hold", &listener));
  // The limit lies 20 past the client's own connect time-out, so it is the client that gives up
  // first, not the wait.
  frames.stepUntilReal([this] { return listener.closed(); }, WsClient::kConnectTimeoutSeconds + 20);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"error time-out", "close"}));
}

TEST_F(WsLoopbackTest, MessageOverTheCapFailsWithOther) {
  openAndWait();
  // The string alone is 1024 bytes over the cap, before the JSON around it. The message list must
  // stay empty: nothing is delivered, not even a part.
  std::string big(WsClient::kMaxMessageBytes + 1024, 'b');
  server->onSocket("CSQ_Big", [big](SocketCall&) {
    Json::Value data;
    data["s"] = big;
    return SocketReply::ok(data);
  });
  ASSERT_TRUE(client->sendText("{\"type\":\"CSQ_Big\",\"id\":1}"));
  frames.stepUntilReal([this] { return listener.closed(); }, 60);
  EXPECT_TRUE(listener.messages.empty());
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "error other", "close"}));
}
