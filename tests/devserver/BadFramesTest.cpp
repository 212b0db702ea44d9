#include "tests/devserver/RawConnection.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using devserver::LogQuery;
using devserver::ServerOptions;
using devserver_test::addEcho;
using devserver_test::RawConnection;
using devserver_test::SocketProbe;
using testing_support::LoopbackServer;

namespace {

constexpr const char* kHandshake =
    "GET /socket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// A masked client frame header declaring `length` payload bytes (64-bit length form).
std::string frameHeader(std::uint8_t opcode, std::uint64_t length) {
  std::string h;
  h += static_cast<char>(0x80 | opcode);
  h += static_cast<char>(0x80 | 127);
  for (int shift = 56; shift >= 0; shift -= 8) h += static_cast<char>((length >> shift) & 0xff);
  h += std::string("\x11\x22\x33\x44", 4);  // the mask key
  return h;
}

// The socket's one message is logged with the close code, as one no handler can take.
void expectOneRefusalLogged(LoopbackServer& server, int closeCode) {
  auto entry = server.log().waitFor(LogQuery::forPath("/socket").withMethod("WS"), std::chrono::seconds(5));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->status, closeCode);
  EXPECT_EQ(server.stopAndTakeFailures().size(), 1u);
}

// The code of a server close frame at the front of `bytes`; 0 when it is not one.
int closeCode(const std::string& bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0x88) return 0;
  return (static_cast<unsigned char>(bytes[2]) << 8) | static_cast<unsigned char>(bytes[3]);
}

}  // namespace

TEST(BadFrames, AFrameDeclaringMoreThanTheCapIsClosedAtItsHeader) {
  for (std::uint8_t opcode : {0x1, 0x2}) {
    LoopbackServer server;
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.write(kHandshake));
    auto reply = raw.readUntil("\r\n\r\n");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->rfind("HTTP/1.1 101", 0), 0u) << *reply;
    // Only the header: the server must not wait for a payload of 2^40 bytes.
    ASSERT_TRUE(raw.write(frameHeader(opcode, std::uint64_t(1) << 40) + "{\"type\""));
    EXPECT_EQ(closeCode(raw.readExactly(4).value_or("")), 1009) << int(opcode);
    EXPECT_TRUE(raw.waitClosed());
    raw.close();  // the server's side ends once the peer has
    expectOneRefusalLogged(server, 1009);
  }
}

TEST(BadFrames, MessagesThatAreNotTheEnvelopeAreAnsweredWithTheError) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  struct Case {
    std::string text;
    std::string desc;
    std::int64_t id;  // 0: none readable
  };
  std::vector<Case> cases = {
      {"not json", "message is not JSON", 0},
      {"[1,2]", "message is not a JSON object", 0},
      {"{\"id\":7,\"data\":{}}", "message has no type", 7},
      {"{\"type\":\"\",\"id\":8}", "message has no type", 8},
      {"{\"type\":7}", "message has no type", 0},
  };
  for (const Case& c : cases) {
    probe.sendText(c.text);
    auto reply = probe.readJson();
    ASSERT_TRUE(reply) << c.text;
    EXPECT_EQ((*reply)["error"]["code"].asInt(), 1) << c.text;
    EXPECT_EQ((*reply)["error"]["desc"].asString(), c.desc) << c.text;
    EXPECT_EQ((*reply)["id"].asInt64(), c.id) << c.text;
    EXPECT_FALSE(reply->isMember("type")) << c.text;
  }
  // The socket stays usable.
  probe.sendMessage("CSQ_Echo", 12, 3);
  auto echo = probe.readJson();
  ASSERT_TRUE(echo);
  EXPECT_EQ((*echo)["data"].asInt(), 3);
  EXPECT_EQ(server.stopAndTakeFailures().size(), cases.size());  // each logged, no handler could take it
}

TEST(BadFrames, AMessageOverTheCapEndsTheSocket) {
  ServerOptions options;
  options.limits.socketMessage = 1000;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe probe(server.port());
  // Refused at its header with the close frame 1009; as the rest is not read, a peer still sending may see a
  // reset before that frame.
  probe.sendMessage("CSQ_Echo", 1, std::string(200000, 'x'));
  EXPECT_TRUE(probe.waitEnded());
  expectOneRefusalLogged(server, 1009);
}

TEST(BadFrames, TextThatIsNotUtf8ClosesWith1007) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  probe.sendText("{\"type\":\"CSQ_Echo\",\"id\":1,\"data\":\"\xC0\xAF\"}");
  EXPECT_EQ(probe.waitClose().value_or(0), 1007);
  expectOneRefusalLogged(server, 1007);
}
