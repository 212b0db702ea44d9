/*
 * Checks the wrapper that watches a WebSocket transport: it writes the traffic to the transcript,
 * counts what is still waiting and notes replies, while the client goes on receiving its events.
 * The inner transport hands its sink to the fixture, so a test plays the peer by calling it.
 * Connecting and sending are counted at once, but the peer's events take effect only when the
 * frame stepper runs.
 */
#include "desktop/ObservedWsTransport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/FrameStepper.h"

using desktop::ObservedWsTransport;

namespace {

// The transport underneath: keeps the sink, so the test plays the peer.
class PeerTransport : public engine::WsTransport {
 public:
  // The pointer leads to a member of the fixture, which must outlive the transport.
  explicit PeerTransport(Sink* sink) : _sink(sink) {}
  void start(const engine::WsAddress&, const std::vector<std::string>&, Sink sink) override {
    *_sink = std::move(sink);
  }
  void send(std::vector<std::uint8_t>, bool) override {}
  void close() override {}

 private:
  Sink* _sink;
};

engine::WsEvent message(const std::string& text) {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Message;
  e.bytes.assign(text.begin(), text.end());
  return e;
}

engine::WsEvent kind(engine::WsEvent::Kind k) {
  engine::WsEvent e;
  e.kind = k;
  return e;
}

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

class ObservedWsTransportTest : public ::testing::Test {
 protected:
  // Each call overwrites the stored sink, so after a second open the peer's events go to the newer
  // transport only.
  std::unique_ptr<ObservedWsTransport> open() {
    auto t = std::make_unique<ObservedWsTransport>(std::make_unique<PeerTransport>(&peer), sinks);
    engine::WsAddress address;
    engine::WsAddress::parse("ws://127.0.0.1:9/socket", &address);
    t->start(address, {}, [this](engine::WsEvent e) { delivered.push_back(e.kind); });
    return t;
  }

  testing_support::FrameStepper frames;
  std::ostringstream out;
  // Held through shared pointers by the fixture, so counts and lines can still be read after a
  // transport has been destroyed.
  desktop::HostSinks sinks{std::make_shared<desktop::Transcript>(out), std::make_shared<desktop::NetActivity>(),
                           std::make_shared<desktop::EventCounts>()};
  engine::WsTransport::Sink peer;
  std::vector<engine::WsEvent::Kind> delivered;
};

}  // namespace

TEST_F(ObservedWsTransportTest, ConnectingAndRequestsCountAsWaitingUntilAnswered) {
  auto t = open();
  EXPECT_EQ(sinks.activity->waiting(), 1) << "connecting";
  peer(kind(engine::WsEvent::Kind::Opened));
  frames.step();
  EXPECT_EQ(sinks.activity->waiting(), 0);
  t->send(bytes(R"({"type":"CSQ_Init","id":1,"data":{"session_id":"s"}})"), false);
  t->send(bytes(R"({"type":"CSQ_Ping"})"), false);
  EXPECT_EQ(sinks.activity->waiting(), 1) << "only a request with an id waits for a reply";
  // This message answers no request and must leave the count at 1; the next one carries id 1 and
  // settles it.
  peer(message(R"({"type":"CSN_Role","data":{}})"));
  peer(message(R"({"type":"CSA_Init","id":1,"data":{}})"));
  frames.step();
  EXPECT_EQ(sinks.activity->waiting(), 0);
  EXPECT_TRUE(sinks.events->take("reply CSQ_Init")) << "the reply counts for the request's type";
  // The three are the opening, the CSN_Role message and the reply.
  EXPECT_EQ(delivered.size(), 3u) << "everything still reaches the client";
  EXPECT_EQ(sinks.transcript->lines(),
            (std::vector<std::string>{"ws connect ws://127.0.0.1:9/socket", "ws open", "ws → CSQ_Init #1",
                                      "ws → CSQ_Ping", "ws ← CSN_Role", "ws ← CSA_Init #1"}));
}

TEST_F(ObservedWsTransportTest, AnEndOrTheTransportGoingReleasesWhatWaited) {
  auto t = open();
  peer(kind(engine::WsEvent::Kind::Opened));
  t->send(bytes(R"({"type":"CSQ_EnterGame","id":4})"), false);
  t->send(bytes(R"({"type":"CSQ_GetGameBaseInfo","id":5})"), false);
  frames.step();
  EXPECT_EQ(sinks.activity->waiting(), 2);
  // One failure ends the connection for both requests, so the count must drop from 2 to 0 although
  // neither was answered.
  engine::WsEvent failed = kind(engine::WsEvent::Kind::Failed);
  failed.error = engine::WsError::Timeout;
  peer(failed);
  frames.step();
  EXPECT_EQ(sinks.activity->waiting(), 0);
  EXPECT_EQ(sinks.transcript->lines().back(), "ws failed: time-out");

  auto second = open();
  // Sent before any Opened event, so the connection still counts as waiting beside the request: 1
  // + 1 = 2.
  second->send(bytes(R"({"type":"CSQ_Init","id":1})"), false);
  EXPECT_EQ(sinks.activity->waiting(), 2) << "connecting and one request";
  peer(message(R"({"type":"CSA_Init","id":1})"));  // queued, then the transport goes
  // Destroyed between the queueing and the frame step, so the queued reply must find that its
  // transport is gone. The count is released at once, without waiting for a frame.
  second.reset();
  EXPECT_EQ(sinks.activity->waiting(), 0);
  frames.step();
  EXPECT_EQ(sinks.transcript->lines().back(), "ws → CSQ_Init #1") << "a dropped transport's events are not shown";
  EXPECT_FALSE(sinks.events->take("reply CSQ_Init"));
}
