/*
 * Drives WsClient over a fake connection and checks the order and number of events its listener
 * gets. Whatever the fake delivers waits until a frame is stepped, so the tests can look at the
 * client before and after delivery. They also cover the ways a client ends: by its own close, a
 * failure, destruction or app shutdown.
 */
#include "engine/net/WsClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/scene/Stage.h"
#include "tests/support/FakeWs.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FakeWs;
using testing_support::FrameStepper;

namespace {

// Writes each event as a line so a test can compare the whole order.
class RecordingListener : public WsListener {
 public:
  void onOpen(WsClient*) override { events.push_back("open"); }
  void onMessage(WsClient*, const std::vector<std::uint8_t>& bytes, bool isBinary) override {
    // The bytes are copied as they are, so a text message of hello becomes the line "text hello".
    events.push_back(std::string(isBinary ? "binary " : "text ") + std::string(bytes.begin(), bytes.end()));
  }
  void onClose(WsClient*) override { events.push_back("close"); }
  void onError(WsClient*, WsError error) override { events.push_back(std::string("error ") + wsErrorName(error)); }
  std::vector<std::string> events;
};

class WsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FakeWs::install();
    client = WsClient::create();
    frames.step();  // the pool lets go of the new client: the test holds the only reference
  }
  FakeWs* fake = nullptr;
  FrameStepper frames;
  RecordingListener listener;
  Retained<WsClient> client;
};

}  // namespace

TEST_F(WsClientTest, EventsArriveOnlyAsFramesAreStepped) {
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  EXPECT_EQ(client->state(), WsState::Connecting);
  // The fake accepts the connection by itself, so both the open and this text are waiting when the
  // frame is stepped, and they must arrive in that order.
  fake->last()->deliverText("hello");
  EXPECT_TRUE(listener.events.empty());
  frames.step();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "text hello"}));
  EXPECT_EQ(client->state(), WsState::Open);
}

TEST_F(WsClientTest, SendingIsRefusedUnlessOpen) {
  // Without automatic acceptance the client stays in Connecting, which lets the test try to send
  // in that state.
  fake->setAutoAccept(false);
  EXPECT_FALSE(client->sendText("early"));
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  EXPECT_FALSE(client->sendText("connecting"));
  fake->last()->accept();
  frames.step();
  EXPECT_TRUE(client->sendText("a"));
  EXPECT_TRUE(client->sendBinary({1, 2}));
  EXPECT_EQ(fake->last()->sentTexts(), (std::vector<std::string>{"a"}));
  ASSERT_EQ(fake->last()->sent.size(), 2u);
  // The second member of a sent entry is true for a binary message; entry 1 is the one sent after
  // the text.
  EXPECT_TRUE(fake->last()->sent[1].second);
}

TEST_F(WsClientTest, FailureGivesErrorThenOneClose) {
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  frames.step();
  fake->last()->fail(WsError::Timeout);
  // The connection ends twice before a frame is stepped, yet the listener may hear only one close.
  fake->last()->serverClose();
  frames.stepFrames(3);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "error time-out", "close"}));
  EXPECT_EQ(client->state(), WsState::Closed);
}

TEST_F(WsClientTest, CloseEndsWithOneCloseEvent) {
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  frames.step();
  client->close();
  EXPECT_EQ(client->state(), WsState::Closing);
  // A second close while the first is under way must not add another close event.
  client->close();
  frames.stepFrames(2);
  EXPECT_TRUE(fake->last()->closeRequested);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "close"}));
  EXPECT_EQ(client->state(), WsState::Closed);
}

TEST_F(WsClientTest, MalformedAddressIsRefusedWithoutConnecting) {
  EXPECT_FALSE(client->open("http://127.0.0.1/socket", &listener));
  EXPECT_EQ(fake->count(), 0u);
  EXPECT_EQ(client->state(), WsState::Closed);
}

TEST_F(WsClientTest, DestroyedClientDropsUndeliveredEvents) {
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  fake->last()->deliverText("late");
  // This was the only reference, so the client is destroyed with its open and text events still
  // undelivered.
  client.reset();
  frames.stepFrames(2);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(fake->last()->attached());
}

TEST_F(WsClientTest, ListenerMayReleaseTheClientInsideACallback) {
  class Releasing : public RecordingListener {
   public:
    Retained<WsClient>* holder = nullptr;
    void onClose(WsClient* c) override {
      RecordingListener::onClose(c);
      // This can drop the last reference while the client is still calling its listener, so the
      // event is recorded first and c is not used afterwards. The client must outlive its own
      // callback.
      holder->reset();
    }
  } releasing;
  releasing.holder = &client;
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &releasing));
  fake->last()->serverClose();
  frames.stepFrames(2);
  EXPECT_EQ(releasing.events, (std::vector<std::string>{"open", "close"}));
  EXPECT_FALSE(client);
}

TEST_F(WsClientTest, AppShutdownStopsOpenClientsWithoutFurtherEvents) {
  ASSERT_TRUE(client->open("ws://127.0.0.1:9/socket", &listener));
  fake->last()->deliverText("pending");
  App::shared().shutdown();
  frames.stepFrames(2);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(fake->last()->attached());
  // The test still holds its reference, so the client can be asked for its state after the
  // shutdown.
  EXPECT_EQ(client->state(), WsState::Closed);
}
