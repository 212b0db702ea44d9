/*
 * Plays the server against the shared WebSocketDelegate through a fake socket and checks what
 * request callbacks, type listeners and the connection state make of it. A connected test goes
 * through open(), which sets the address, logs in and answers the handshake, and then sends a
 * request, delivers hand-written frames or a failure, steps a frame and compares the strings the
 * ear recorded in order. The address tests do without the fake socket and use the delegate
 * directly. The delegate and the packet id counter are shared by the whole process, so ids are
 * read from the counter and never assumed.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "engine/services/Codec.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/support/FakeWs.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using testing_support::FakeWs;
using testing_support::FakeWsConnection;

namespace {

// The channel over a fake socket: the test plays the zone.
struct ChannelOverFake : ChannelTest {
  // The initialiser runs while the fixture is constructed, so the fake is in place before open()
  // makes the channel connect.
  FakeWs& fake = FakeWs::install();

  void SetUp() override { frames.step(); }

  // Brings the channel to the open state and returns the socket it runs on. The handshake takes
  // two frames: one for the connection and the request it sends, one for the reply. It may be
  // called again after a close and then returns the newest socket.
  FakeWsConnection* open() {
    ws->init("http://127.0.0.1:9000/zone/1");
    ws->login("s");
    frames.step();
    FakeWsConnection* socket = fake.last();
    EXPECT_TRUE(socket);
    auto sent = socket->sentTexts();
    // Exactly one text may leave before the handshake is answered. The reply below relies on that,
    // because it takes its id from the last packet made.
    EXPECT_EQ(sent.size(), 1u);
    // The counter already stands one past the id just used: with packet_id at 8 the reply must
    // carry 7.
    socket->deliverText(R"({"type":"CSA_Init","id":)" + std::to_string(JsonRequest::packet_id - 1) +
                        R"(,"data":{"server_time":5}})");
    frames.step();
    EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen);
    return socket;
  }
};

}  // namespace

TEST(WebSocketAddress, TheZoneAddressGivesHostAndPortOfTheSocket) {
  struct Case {
    std::string zone, socket;
  };
  WebSocketDelegate* ws = WebSocketDelegate::share();
  // The delegate may still hold a session from an earlier test, and with a session init() connects
  // at once. Logging out keeps every case below at the closed state.
  ws->logout();
  for (const Case& c :
       {Case{"http://zone.example:8080/game/x", "ws://zone.example:8080/socket"},
        Case{"https://zone.example/game", "ws://zone.example:80/socket"},
        Case{"127.0.0.1:81", "ws://127.0.0.1:81/socket"}, Case{"zone.example", "ws://zone.example:80/socket"}}) {
    ws->init(c.zone);
    EXPECT_EQ(ws->address(), c.socket) << c.zone;
    EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed) << "no session, no connection";
  }
}

TEST(WebSocketAddress, WithoutAnAddressConnectingFailsWithMinusTwo) {
  testing_support::FrameStepper frames;
  NetworkSwitch network;
  loadChannelTexts();
  engine::Retained<ChannelEar> ear(new ChannelEar);
  // The new object starts with a reference of its own and Retained adds another. Giving up the
  // first leaves the holder as the only owner.
  ear->release();
  WebSocketDelegate* ws = WebSocketDelegate::share();
  ws->listen("close", ear.get(), &ChannelEar::onHeard);
  ws->login("s");
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  // The callback can come only from the sent request, and it gets its -2 before the close listener
  // hears again. The empty place between "callback" and the code is the reply type, which a
  // failure doesn't have.
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen null", "callback  -2", "listen null"}));
  // The close listener hears twice, but the network text is recorded only once.
  EXPECT_EQ(ear->texts, (std::vector<std::string>{kNetworkText}));
}

// A failing socket ends the pending request with a code for its cause: -5 for a timeout, -4 for a
// failed connection or another error, -1 when the server closes. Each pass opens a new connection,
// so the test also shows that the channel can come back after each kind of failure.
TEST_F(ChannelOverFake, SocketErrorsCloseWithTheirCodes) {
  struct Case {
    std::function<void(FakeWsConnection*)> fail;
    std::string event;
  };
  for (const Case& c : {Case{[](FakeWsConnection* s) { s->fail(engine::WsError::Timeout); }, "callback  -5"},
                        Case{[](FakeWsConnection* s) { s->fail(engine::WsError::ConnectionFailed); }, "callback  -4"},
                        Case{[](FakeWsConnection* s) { s->fail(engine::WsError::Other); }, "callback  -4"},
                        Case{[](FakeWsConnection* s) { s->serverClose(); }, "callback  -1"}}) {
    // The ear is shared by the passes, and the comparison below expects exactly one event.
    ear->events.clear();
    FakeWsConnection* socket = open();
    ws->sendJsonRequest(ear->request("CSQ_Echo"));
    c.fail(socket);
    frames.step();
    EXPECT_EQ(ear->events, (std::vector<std::string>{c.event}));
    EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  }
}

// A malformed frame costs one warning and nothing else, even when it carries the id of a waiting
// request. The request stays pending and a later valid reply still answers it.
TEST_F(ChannelOverFake, FramesWithMembersOfTheWrongTypeAreDropped) {
  testing_support::LogCapture log;
  FakeWsConnection* socket = open();
  ws->listen("CSA_Echo", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  const std::string id = std::to_string(JsonRequest::packet_id - 1);
  // In order: not an object, a numeric type, a text id, an error that is no object, a text error
  // code, a text codec and JSON that is cut off. That makes the seven warnings counted below.
  for (const std::string& frame :
       {std::string("[1,2]"), std::string(R"({"type":5,"id":)") + id + "}",
        std::string(R"({"type":"CSA_Echo","id":"x"})"),
        std::string(R"({"type":"CSA_Echo","id":)") + id + R"(,"error":"bad"})",
        std::string(R"({"type":"CSA_Echo","id":)") + id + R"(,"error":{"code":"5"}})",
        std::string(R"({"type":"CSA_Echo","id":)") + id + R"(,"codec":"1"})", std::string("{\"type\":")})
    socket->deliverText(frame);
  frames.step();
  EXPECT_TRUE(ear->events.empty());
  EXPECT_EQ(ws->pendingCount(), 1u);
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 7);
  // This has the same id as the dropped frames, so the callback proves that none of them used up
  // the request. Listeners hear a reply before its callback does.
  socket->deliverText(R"({"type":"CSA_Echo","id":)" + id + R"(,"data":{"ok":1},"error":{"code":0}})");
  frames.step();
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Echo 0", "callback CSA_Echo 0"}));
}

TEST_F(ChannelOverFake, FramesNestedPastTheReaderLimitAreDroppedAndTheChannelStaysOpen) {
  testing_support::LogCapture log;
  FakeWsConnection* socket = open();
  ws->listen("CSA_Echo", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  const std::string id = std::to_string(JsonRequest::packet_id - 1);
  // JsonCpp reports nesting past its limit by throwing, not by the failure result of an ordinary
  // syntax error, so this input takes a path of its own. It is sent plain and deflated because
  // both kinds of frame end in the reader, which gives two warnings.
  const std::string deep = R"({"type":"CSA_Echo","id":)" + id + R"(,"data":)" + std::string(5000, '[');
  socket->deliverText(deep);
  socket->deliverBinary(engine::codec::deflate(deep));
  frames.step();
  EXPECT_TRUE(ear->events.empty());
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 2);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen);
  socket->deliverText(R"({"type":"CSA_Echo","id":)" + id + R"(,"data":{}})");
  frames.step();
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Echo 0", "callback CSA_Echo 0"}));
}

TEST_F(ChannelOverFake, ABinaryFrameThatInflatesPastTheCapIsDropped) {
  testing_support::LogCapture log;
  FakeWsConnection* socket = open();
  ws->listen("CSN_Big", ear.get(), &ChannelEar::onHeard);
  // The text value alone fills the cap, so the JSON around it pushes the frame over. A run of one
  // letter deflates to very little, which means only a limit on the inflated size can stop it.
  std::string big = R"({"type":"CSN_Big","data":")" + std::string(WebSocketDelegate::kMaxInflatedBytes, 'a') + "\"}";
  socket->deliverBinary(engine::codec::deflate(big));
  socket->deliverBinary(engine::codec::deflate(std::string(R"({"type":"CSN_Big","data":{}})")));
  // These bytes are no deflate stream and account for the second warning. The small frame between
  // the two bad ones must still be heard.
  socket->deliverBinary({1, 2, 3});
  frames.step();
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSN_Big 0"}));
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 2);
}

// Listeners are found by type and callbacks by id. The unknown id therefore reaches the listener,
// while the real request keeps waiting.
TEST_F(ChannelOverFake, AReplyWhoseIdIsNotPendingReachesOnlyListeners) {
  FakeWsConnection* socket = open();
  ws->listen("CSA_Echo", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  socket->deliverText(R"({"type":"CSA_Echo","id":99999})");
  frames.step();
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Echo 0"}));
  EXPECT_EQ(ws->pendingCount(), 1u);
}

TEST_F(ChannelOverFake, InitWhileOpenClosesWithMinusOneAndReconnectsToTheNewAddress) {
  open();
  const std::size_t sockets = fake.count();
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  // Everything up to the next step happens inside this call: the pending request fails with -1,
  // the old socket is given up and a new one starts connecting.
  ws->init("http://127.0.0.1:7000/zone/2");
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback  -1"}));
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateConnecting);
  EXPECT_EQ(fake.count(), sockets + 1);
  EXPECT_EQ(fake.last()->address.port, 7000);
  // This frame brings the old socket's close event. If it were taken for the new socket's, the
  // channel would fall back from connecting to closed.
  frames.step();
  EXPECT_EQ(ear->events.size(), 1u) << "the old socket's own close changes nothing";
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateConnecting);
}
