/*
 * Runs a socket task against a real loopback connection. An echo server sits on its own thread,
 * while the test thread plays both the worker and the main thread by cycling a TaskQueue. Packets
 * pass through a small length-prefixed codec, and a listener turns opened, received and closed
 * callbacks into strings that the tests wait for and compare.
 */
#include "libs/tolvask/common/support/SocketTask.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "libs/tolvask/common/support/SocketPacket.h"
#include "libs/tolvask/common/support/SocketPacketCodec.h"
#include "libs/tolvask/common/support/SocketTaskListener.h"
#include "libs/tolvask/common/support/TaskQueue.h"
#include "tests/support/Ports.h"

using namespace tolvask;

namespace {

struct TextPacket : SocketPacket {
  explicit TextPacket(std::string t) : text(std::move(t)) {}
  std::string text;
};

// A 4-byte big-endian length, then the text.
struct TextCodec : SocketPacketCodec {
  // The downcasts hold because these tests send and decode nothing but TextPacket.
  int encodedSize(SocketPacket* p) override { return 4 + static_cast<int>(static_cast<TextPacket*>(p)->text.size()); }
  // The caller must provide encodedSize(p) bytes at dst; len is returned unchanged as the number
  // written.
  int encode(SocketPacket* p, char* dst, int len) override {
    const std::string& t = static_cast<TextPacket*>(p)->text;
    uint32_t n = htonl(static_cast<uint32_t>(t.size()));
    std::memcpy(dst, &n, 4);
    std::memcpy(dst + 4, t.data(), t.size());
    return len;
  }
  // Returns the bytes consumed, 0 when the packet is still incomplete, or -1 when the length is
  // unacceptable. For "hello" it needs 4 + 5 = 9 bytes and returns 0 until all of them are there.
  // The limit is tested before 4 + n is computed, so that sum cannot wrap around.
  int decode(const char* src, int len, SocketPacket** out) override {
    if (len < 4) return 0;
    uint32_t n;
    std::memcpy(&n, src, 4);
    n = ntohl(n);
    if (n > 1 << 20) return -1;
    if (static_cast<uint32_t>(len) < 4 + n) return 0;
    *out = new TextPacket(std::string(src + 4, n));
    return static_cast<int>(4 + n);
  }
};

struct Recorder : SocketTaskListener {
  std::vector<std::string>* events;
  explicit Recorder(std::vector<std::string>* e) : events(e) {}
  void onOpened(SocketTask*) override { events->push_back("opened"); }
  void onClosed(SocketTask*) override { events->push_back("closed"); }
  void onPacketReceived(SocketTask*, SocketPacket* p) override {
    events->push_back("got " + static_cast<TextPacket*>(p)->text);
    // The listener gives up each received packet once its text has been copied.
    p->userRelease();
  }
};

// A loopback listener that echoes what one client sends, then closes when told.
class EchoServer {
 public:
  EchoServer() {
    _listen = testing_support::bindLoopbackSocket(&port);
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns, even if accept() has not been reached.
    listen(_listen, 1);
    // Serves a single client. closeNow is looked at only between receives, so setting it does not
    // wake a blocked recv(). MSG_NOSIGNAL makes sending to a departed client return an error
    // instead of raising SIGPIPE.
    _thread = std::thread([this] {
      int c = accept(_listen, nullptr, nullptr);
      char buf[256];
      ssize_t n;
      while (!closeNow && (n = recv(c, buf, sizeof buf, 0)) > 0) send(c, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
      close(c);
    });
  }
  ~EchoServer() {
    // Shutting the listener down first releases a thread still waiting in accept(), which would
    // otherwise block the join.
    shutdown(_listen, SHUT_RDWR);
    close(_listen);
    if (_thread.joinable()) _thread.join();
  }
  int port = 0;
  std::atomic<bool> closeNow{false};

 private:
  int _listen;
  std::thread _thread;
};

// Runs worker and main-thread sides by hand until the predicate holds.
bool cycleUntil(TaskQueue& q, const std::function<bool()>& done) {
  // Gives up after 500 cycles, roughly a second of sleeping. The predicate is asked once more at
  // the end, so success in the last cycle still counts.
  for (int i = 0; i < 500 && !done(); ++i) {
    q.runLoopTasks();
    q.callbackAndClearFinishTasks();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

bool has(const std::vector<std::string>& v, const std::string& e) {
  return std::find(v.begin(), v.end(), e) != v.end();
}

}  // namespace

TEST(SocketTask, EchoesPacketsOverLoopbackAndReportsOpenAndClose) {
  EchoServer server;
  std::vector<std::string> events;
  TaskQueue q;
  // The 8 is smaller than either packet: "hello" takes 9 bytes on the wire and the longer text 44,
  // so both must pass through in spite of it.
  auto* task = new SocketTask("127.0.0.1", server.port, 8, new TextCodec, new Recorder(&events));
  q.addLoopTask(task);
  ASSERT_TRUE(cycleUntil(q, [&] { return has(events, "opened"); }));
  for (const char* text : {"hello", "a somewhat longer packet than the buffer"}) {
    auto* p = new TextPacket(text);
    task->sendPacket(p);
    // The sender drops its own hold right after queuing, before the packet has been written by a
    // later cycle.
    p->userRelease();
  }
  // One opened event plus two packets; the comparison then shows that neither was split, merged or
  // reordered.
  ASSERT_TRUE(cycleUntil(q, [&] { return events.size() == 3; }));
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "got hello", "got a somewhat longer packet than the buffer"}));

  // The flag is set before the poke because the server may be blocked in recv(): the extra bytes
  // wake it, and it then sees the flag and closes. Whether "bye" is echoed is left open, so only
  // "closed" is awaited.
  server.closeNow = true;
  auto* poke = new TextPacket("bye");
  task->sendPacket(poke);
  poke->userRelease();
  ASSERT_TRUE(cycleUntil(q, [&] { return has(events, "closed"); }));
  EXPECT_EQ(task->state(), SocketTask::NotOpen);
  q.removeTask(task);
}

// A connection that never opened is still announced through onClosed, without an onOpened before
// it. The reason is read before removeTask(), after which the pointer must not be used.
TEST(SocketTask, OpenFailureIsReportedAsClosedWithItsReason) {
  std::vector<std::string> events;
  TaskQueue q;
  auto* task =
      new SocketTask("127.0.0.1", testing_support::closedLoopbackPort(), 8, new TextCodec, new Recorder(&events));
  q.addLoopTask(task);
  ASSERT_TRUE(cycleUntil(q, [&] { return has(events, "closed"); }));
  EXPECT_FALSE(task->error().empty());
  EXPECT_FALSE(has(events, "opened"));
  q.removeTask(task);
}
