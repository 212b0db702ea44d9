/*
 * Checks the message protocol on the server's WebSocket: the reply envelope, text and compressed
 * frames, pushes to accounts, closing, and what the log records. The tests mostly install the echo
 * handler, open a SocketProbe on the server's port, send a message and read what comes back.
 * Pushes go to an account rather than to a socket, so a test first ties its probe to an account
 * with bind(). Failing to receive a frame can only be shown by waiting, which is what kQuiet is
 * for.
 */
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using devserver::FrameMode;
using devserver::LogQuery;
using devserver::SocketCall;
using devserver::SocketReply;
using devserver_test::addEcho;
using devserver_test::deflated;
using devserver_test::object;
using devserver_test::SocketProbe;
using testing_support::LoopbackServer;

namespace {

// How long a read must stay empty to count as silence. A passing check waits the full time, so a
// larger value slows the tests and a smaller one could miss a late frame.
constexpr std::chrono::milliseconds kQuiet{150};

// Opens a socket bound to `account` through the echo handler.
void bind(SocketProbe& probe, devserver::AccountId account) {
  probe.sendMessage("CSQ_Echo", 1, object("account", Json::Int64(account)));
  // Reading the echo does two jobs: the server has handled the message before the test goes on to
  // push, and the echo is out of the queue, so the next read sees the push. A failed ASSERT leaves
  // this helper only, not the calling test.
  ASSERT_TRUE(probe.readJson());
}

}  // namespace

TEST(SocketChannel, ReplyCarriesTheAnswerTypeIdAndData) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  ASSERT_TRUE(probe.connected());
  probe.sendMessage("CSQ_Echo", 5, object("x", 1));
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  // The answer's type is the request's with CSQ_ changed to CSA_, and the id comes back unchanged
  // so that a client can pair the two.
  EXPECT_EQ((*reply)["type"].asString(), "CSA_Echo");
  EXPECT_EQ((*reply)["id"].asInt64(), 5);
  EXPECT_EQ((*reply)["data"]["x"].asInt(), 1);
  EXPECT_FALSE(reply->isMember("error"));
}

TEST(SocketChannel, MessageWithoutIdGetsNoReply) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  // An id of 0 makes sendMessage leave the "id" member out altogether.
  probe.sendMessage("CSQ_Echo", 0, object("n", 1));
  probe.sendMessage("CSQ_Echo", 9, object("n", 2));
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  // The first frame to arrive carries id 9, so nothing was sent for the message before it.
  EXPECT_EQ((*reply)["id"].asInt64(), 9);
  // Both messages are logged, whether or not they were answered.
  EXPECT_EQ(server.log().count(LogQuery::forSocket("CSQ_Echo")), 2u);
}

TEST(SocketChannel, HandlerShapesFailureTypeAndIdlessReplies) {
  LoopbackServer server;
  server->onSocket("CSQ_Fails", [](SocketCall&) { return SocketReply::failure(5, "session"); });
  server->onSocket("CSQ_SocialUnfan", [](SocketCall&) {
    SocketReply r = SocketReply::ok();
    // A type set by the handler replaces the CSA_SocialUnfan that would follow from the request.
    r.type = "CSA_SocialIgnore";
    return r;
  });
  server->onSocket("CSQ_Sync", [](SocketCall&) {
    SocketReply r = SocketReply::ok(object("v", 3));
    // Asks for a reply although the request has no id; that reply then has no "id" member either.
    r.evenWithoutId = true;
    return r;
  });
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Fails", 1);
  auto failed = probe.readJson();
  ASSERT_TRUE(failed);
  EXPECT_EQ((*failed)["error"]["code"].asInt(), 5);
  EXPECT_EQ((*failed)["error"]["desc"].asString(), "session");
  probe.sendMessage("CSQ_SocialUnfan", 2);
  EXPECT_EQ((*probe.readJson())["type"].asString(), "CSA_SocialIgnore");
  probe.sendMessage("CSQ_Sync", 0);
  auto sync = probe.readJson();
  ASSERT_TRUE(sync);
  EXPECT_EQ((*sync)["type"].asString(), "CSA_Sync");
  EXPECT_FALSE(sync->isMember("id"));
}

TEST(SocketChannel, UnknownTypeIsOuterError1AndUnhandled) {
  LoopbackServer server;
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Nobody", 3);
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["type"].asString(), "CSA_Nobody");
  // The error stands beside "type" at the top level of the reply, not inside "data".
  EXPECT_EQ((*reply)["error"]["code"].asInt(), 1);
  // The client does get an answer, yet the message still counts as unhandled and ends up as a
  // failure.
  EXPECT_EQ(server.log().unhandled().size(), 1u);
  EXPECT_EQ(server.stopAndTakeFailures().size(), 1u);
}

TEST(SocketChannel, FrameModeDecidesTextOrCompressedBinary) {
  struct Case {
    const char* name;
    FrameMode mode;
    std::size_t dataSize;
    bool binary;
    unsigned char firstByte;  // of a binary frame: 0x78 zlib, 0x1f gzip
  };
  // The last two rows share a limit of 1000 and differ in size alone: a payload of 10 characters
  // stays a text frame, one of 5000 goes out as zlib in a binary frame.
  std::vector<Case> cases = {
      {"text", FrameMode::Text, 5000, false, 0},
      {"zlib", FrameMode::Zlib, 10, true, 0x78},
      {"gzip", FrameMode::Gzip, 10, true, 0x1f},
      {"small under threshold", FrameMode::ZlibOver(1000), 10, false, 0},
      {"large over threshold", FrameMode::ZlibOver(1000), 5000, true, 0x78},
  };
  for (const Case& c : cases) {
    devserver::ServerOptions options;
    options.frames = c.mode;
    LoopbackServer server(options);
    addEcho(server.server());
    SocketProbe probe(server.port());
    std::string payload(c.dataSize, 'a');
    probe.sendMessage("CSQ_Echo", 1, object("s", payload));
    auto frame = probe.read();
    ASSERT_TRUE(frame) << c.name;
    EXPECT_EQ(frame->binary, c.binary) << c.name;
    if (c.binary) {
      EXPECT_EQ(static_cast<unsigned char>(frame->payload[0]), c.firstByte) << c.name;
    }
    // parse() inflates binary frames itself, so the same check on the content serves every row.
    auto json = SocketProbe::parse(*frame);
    ASSERT_TRUE(json) << c.name;
    EXPECT_EQ((*json)["data"]["s"].asString(), payload) << c.name;
  }
}

TEST(SocketChannel, ClientBinaryFrameIsInflated) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  // The compressed JSON travels in a binary frame, and the server has to inflate it before it can
  // find the type and id.
  probe.sendBinary(deflated("{\"type\":\"CSQ_Echo\",\"id\":8,\"data\":{\"z\":true}}"));
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["id"].asInt64(), 8);
  EXPECT_TRUE((*reply)["data"]["z"].asBool());
}

TEST(SocketChannel, PushReachesTheBoundAccountOnly) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe bound(server.port());
  SocketProbe other(server.port());
  bind(bound, 10001);
  bind(other, 10002);
  server->push(10001, "CSN_Role", object("gold", 50));
  // No socket is bound to 99999, so this push must not turn up at either probe.
  server->push(99999, "CSN_Role", object("gold", 1));  // nobody: dropped
  auto push = bound.readJson();
  ASSERT_TRUE(push);
  EXPECT_EQ((*push)["type"].asString(), "CSN_Role");
  // A push answers no request, so it has no id to carry.
  EXPECT_FALSE(push->isMember("id"));
  EXPECT_EQ((*push)["data"]["gold"].asInt(), 50);
  // The bound probe has already received its push by now, so the quiet wait starts after the
  // server has sent it.
  EXPECT_FALSE(other.read(kQuiet));
}

TEST(SocketChannel, NewerBindingOfAnAccountWins) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe older(server.port());
  SocketProbe newer(server.port());
  bind(older, 7);
  // Both sockets stay open and both claim account 7; the later claim takes over the pushes.
  bind(newer, 7);
  server->push(7, "CSN_Role", object("n", 1));
  EXPECT_TRUE(newer.readJson());
  EXPECT_FALSE(older.read(kQuiet));
}

TEST(SocketChannel, CloseSocketSendsTheCode) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  bind(probe, 42);
  server->closeSocket(42, 4005);
  // value_or(0) turns a timeout, or an end without a close frame, into a plain mismatch with 4005.
  EXPECT_EQ(probe.waitClose().value_or(0), 4005);
}

TEST(SocketChannel, PushAfterTheSocketClosedIsDropped) {
  LoopbackServer server;
  addEcho(server.server());
  {
    // The probe's destructor closes the connection at the end of this block, so the account's
    // socket is gone from the client's side before the push.
    SocketProbe probe(server.port());
    bind(probe, 42);
  }
  server->push(42, "CSN_Role", object("n", 1));  // must not crash or hang
  SUCCEED();
}

TEST(SocketChannel, LogKeepsTheEnvelope) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  probe.sendText("{\"type\":\"CSQ_Echo\",\"id\":12,\"codec\":1,\"data\":{\"type\":3,\"k\":\"v\"}}");
  // Waiting for the reply makes sure the message was handled before the log is searched.
  ASSERT_TRUE(probe.readJson());
  auto upgrade = server.log().last(LogQuery::forPath("/socket").withMethod("GET"));
  ASSERT_TRUE(upgrade);
  // 101 is the HTTP status for switching protocols, so the handshake is logged as an ordinary GET
  // beside the messages.
  EXPECT_EQ(upgrade->status, 101);
  auto entry = server.log().last(LogQuery::forSocket("CSQ_Echo"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->method, "WS");
  EXPECT_EQ(entry->messageId.value_or(0), 12);
  EXPECT_EQ(entry->codec.value_or(0), 1);
  // The message has two "type" members: the outer one names the message, and the inner one, 3
  // here, is logged as bodyType and can be searched with withBodyType.
  EXPECT_EQ(entry->bodyType.value_or(0), 3);
  EXPECT_EQ(entry->json["k"].asString(), "v");
  EXPECT_EQ(server.log().count(LogQuery::forSocket("CSQ_Echo").withBodyType(3)), 1u);
}

// The log reads the data's "type" without adding one for the handler to see.
TEST(SocketChannel, TheHandlerSeesTheDataAsSent) {
  LoopbackServer server;
  addEcho(server.server());
  SocketProbe probe(server.port());
  probe.sendText("{\"type\":\"CSQ_Echo\",\"id\":13,\"codec\":1,\"data\":{\"k\":\"v\"}}");
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  Json::Value sent;
  sent["k"] = "v";
  // The whole object is compared because JsonCpp's non-const operator[] inserts a null member for
  // a missing key. Looking up "type" that way would turn {"k":"v"} into an object with two members
  // and fail here.
  EXPECT_EQ((*reply)["data"], sent);
}
