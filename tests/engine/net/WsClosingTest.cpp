#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WsClient.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackPeer.h"

using namespace engine;
using testing_support::FrameStepper;
using testing_support::LoopbackPeer;

namespace {

constexpr int kText = 0x1;
constexpr int kClose = 0x8;

class Recorder : public WsListener {
 public:
  void onOpen(WsClient*) override { events.push_back("open"); }
  void onMessage(WsClient*, const std::vector<std::uint8_t>&, bool) override { events.push_back("message"); }
  void onClose(WsClient*) override { events.push_back("close"); }
  void onError(WsClient*, WsError error) override { events.push_back(std::string("error ") + wsErrorName(error)); }
  bool closed() const { return !events.empty() && events.back() == "close"; }
  std::vector<std::string> events;
};

// What the peer saw of the client's close frame: its code, or -1 when none came.
struct SeenClose {
  std::atomic<int> code{-1};

  bool read(LoopbackPeer::Connection& c) {
    int opcode = 0;
    std::string payload;
    if (!c.readFrame(&opcode, &payload) || opcode != kClose || payload.size() < 2) return false;
    code = (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]);
    return true;
  }
};

class WsClosingTest : public ::testing::Test {
 protected:
  void SetUp() override { client = WsClient::create(); }

  void openTo(const LoopbackPeer& peer) {
    ASSERT_TRUE(client->open(peer.wsUrl("/socket"), &listener));
    frames.stepUntilReal([this] { return !listener.events.empty(); }, 30);
    // A peer that answers at once can make the whole exchange arrive in one frame.
    ASSERT_FALSE(listener.events.empty());
    ASSERT_EQ(listener.events.front(), "open");
  }

  // Waits past the close time-out for the end, then a little more for anything that should not come.
  void waitForTheEnd() {
    frames.stepUntilReal([this] { return listener.closed(); }, WsClient::kCloseTimeoutSeconds + 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    frames.stepFrames(5);
  }

  FrameStepper frames;
  Recorder listener;
  Retained<WsClient> client;
};

struct BadFrame {
  const char* name;
  std::string frame;
  int closeCode;
};

std::ostream& operator<<(std::ostream& out, const BadFrame& f) { return out << f.name; }

class WsBadFrameTest : public WsClosingTest, public ::testing::WithParamInterface<BadFrame> {};

}  // namespace

// The client answers a frame that breaks the protocol with its close frame; a peer that never answers it is
// dropped after the close time-out, and the listener hears of it once.
TEST_P(WsBadFrameTest, UnansweredCloseAfterABadFrameFailsOnce) {
  SeenClose seen;
  LoopbackPeer peer([&](LoopbackPeer::Connection& c) {
    if (!c.acceptWebSocket() || !c.write(GetParam().frame)) return;
    seen.read(c);
    c.hold();
  });
  openTo(peer);
  waitForTheEnd();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "error other", "close"}));
  EXPECT_EQ(seen.code.load(), GetParam().closeCode);
  EXPECT_EQ(client->state(), WsState::Closed);
}

INSTANTIATE_TEST_SUITE_P(Frames, WsBadFrameTest,
                         ::testing::Values(BadFrame{"InvalidUtf8Text", LoopbackPeer::frame(kText, "ok \xff\xfe"), 1007},
                                           BadFrame{"MaskedFrame", LoopbackPeer::frame(kText, "hello", true), 1002},
                                           BadFrame{"ReservedBitSet", LoopbackPeer::frame(kText, "hello", false, 4),
                                                    1002},
                                           BadFrame{"UnknownOpcode", LoopbackPeer::frame(0x3, "hello"), 1002}),
                         [](const ::testing::TestParamInfo<BadFrame>& info) { return std::string(info.param.name); });

TEST_F(WsClosingTest, BadFrameWithAnsweredCloseStillFails) {
  LoopbackPeer peer([&](LoopbackPeer::Connection& c) {
    if (!c.acceptWebSocket() || !c.write(LoopbackPeer::frame(0x3, "hello"))) return;
    SeenClose seen;
    if (seen.read(c)) c.write(LoopbackPeer::frame(kClose, LoopbackPeer::closePayload(seen.code)));
  });
  openTo(peer);
  waitForTheEnd();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "error other", "close"}));
}

TEST_F(WsClosingTest, ClientCloseToASilentPeerFailsAfterTheTimeOut) {
  SeenClose seen;
  LoopbackPeer peer([&](LoopbackPeer::Connection& c) {
    if (!c.acceptWebSocket()) return;
    seen.read(c);
    c.hold();
  });
  openTo(peer);
  client->close();
  EXPECT_EQ(client->state(), WsState::Closing);
  waitForTheEnd();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "error other", "close"}));
  EXPECT_EQ(seen.code.load(), 1000);
}

TEST_F(WsClosingTest, ClientCloseThatThePeerAnswersClosesNormally) {
  LoopbackPeer peer([&](LoopbackPeer::Connection& c) {
    SeenClose seen;
    if (!c.acceptWebSocket() || !seen.read(c)) return;
    // The server ends the connection first; the script's end closes it.
    c.write(LoopbackPeer::frame(kClose, LoopbackPeer::closePayload(1000)));
  });
  openTo(peer);
  client->close();
  waitForTheEnd();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "close"}));
}

// The peer closed first and the client answered; only the socket lingers, which is still a normal close.
TEST_F(WsClosingTest, PeerCloseWhoseSocketLingersClosesNormally) {
  LoopbackPeer peer([&](LoopbackPeer::Connection& c) {
    if (!c.acceptWebSocket() || !c.write(LoopbackPeer::frame(kClose, LoopbackPeer::closePayload(1001)))) return;
    c.hold();
  });
  openTo(peer);
  waitForTheEnd();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "close"}));
}
