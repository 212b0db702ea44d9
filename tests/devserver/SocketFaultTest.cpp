/*
 * Checks how faults armed on the server change what a socket client sees, both for single messages
 * and for the opening handshake. A test arms a fault with server->fault, giving a Match that
 * selects the traffic and a Fault that says what to do, and only then sends the message or opens
 * the probe. The big table pairs each fault with a check that reads from the probe. Faults armed
 * with once() are used up by the first match, which lets later messages show that the socket still
 * works.
 */
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using devserver::Fault;
using devserver::Match;
using devserver_test::SocketProbe;
using devserver_test::addEcho;
using devserver_test::object;
using testing_support::LoopbackServer;

namespace {

constexpr std::chrono::milliseconds kQuiet{150};
// The id of the faulted request. Follow-up messages use kId + 1, so a late reply to the first
// cannot pass for an answer to the second.
constexpr std::int64_t kId = 21;

using Check = std::function<void(SocketProbe&)>;

// A missing or unreadable reply ends this helper before check runs, but the calling test carries
// on.
void expectReplyWhere(SocketProbe& probe, const std::function<void(const Json::Value&)>& check) {
  auto reply = probe.readJson();
  ASSERT_TRUE(reply);
  check(*reply);
}

void expectNothingAndTheSocketStays(SocketProbe& probe) {
  // Silence alone could also mean a dead connection, so a second message must still be answered.
  // That works because the table's fault is armed once: message 21 uses it up and 22 gets a normal
  // echo.
  EXPECT_FALSE(probe.read(kQuiet));
  probe.sendMessage("CSQ_Echo", kId + 1, object("echo", true));
  expectReplyWhere(probe, [](const Json::Value& r) { EXPECT_EQ(r["id"].asInt64(), kId + 1); });
}

}  // namespace

TEST(SocketFault, EachFaultShapesTheReply) {
  struct Case {
    Fault fault;
    Check check;
  };
  std::vector<Case> cases = {
      {Fault::delay(50),
       [](SocketProbe& p) { expectReplyWhere(p, [](const Json::Value& r) { EXPECT_TRUE(r["data"]["echo"].asBool()); }); }},
      {Fault::drop(), expectNothingAndTheSocketStays},
      {Fault::neverAnswer(), expectNothingAndTheSocketStays},
      {Fault::close(), [](SocketProbe& p) { EXPECT_EQ(p.waitClose().value_or(0), 1011); }},
      {Fault::nonJson(),
       [](SocketProbe& p) {
         // Uses read() and not readJson(), which gives nullopt for text that is not JSON and would
         // hide whether a frame came at all.
         auto f = p.read();
         ASSERT_TRUE(f);
         EXPECT_FALSE(f->binary);
         EXPECT_EQ(f->payload, "<html>busy</html>");
       }},
      {Fault::emptyBody(),
       [](SocketProbe& p) {
         auto f = p.read();
         // An empty message still counts as a frame; no frame at all would fail here.
         ASSERT_TRUE(f);
         EXPECT_FALSE(f->binary);
         EXPECT_EQ(f->payload, "");
       }},
      {Fault::http500(),
       [](SocketProbe& p) {
         // An open socket has no HTTP status to send, so the 500 travels as the error code in an
         // otherwise normal envelope.
         expectReplyWhere(p, [](const Json::Value& r) {
           EXPECT_EQ(r["type"].asString(), "CSA_Echo");
           EXPECT_EQ(r["id"].asInt64(), kId);
           EXPECT_EQ(r["error"]["code"].asInt(), 500);
           EXPECT_EQ(r["error"]["desc"].asString(), "internal");
         });
       }},
      {Fault::errorCode(842, "boss busy"),
       [](SocketProbe& p) {
         expectReplyWhere(p, [](const Json::Value& r) {
           EXPECT_EQ(r["error"]["code"].asInt(), 842);
           EXPECT_EQ(r["error"]["desc"].asString(), "boss busy");
         });
       }},
      {Fault::echoType(),
       [](SocketProbe& p) {
         // The reply keeps the request's CSQ_ type where CSA_Echo would be usual; its data is
         // untouched.
         expectReplyWhere(p, [](const Json::Value& r) {
           EXPECT_EQ(r["type"].asString(), "CSQ_Echo");
           EXPECT_TRUE(r["data"]["echo"].asBool());
         });
       }},
      {Fault::wrongId(),
       [](SocketProbe& p) {
         // The data is still right, so a client can notice this fault by the id alone.
         expectReplyWhere(p, [](const Json::Value& r) {
           EXPECT_NE(r["id"].asInt64(), kId);
           EXPECT_TRUE(r["data"]["echo"].asBool());
         });
       }},
      {Fault::binary(),
       [](SocketProbe& p) {
         auto f = p.read();
         ASSERT_TRUE(f);
         EXPECT_TRUE(f->binary);
         // The usual first byte of a zlib stream with a 32K window.
         EXPECT_EQ(static_cast<unsigned char>(f->payload[0]), 0x78);
         EXPECT_TRUE((*SocketProbe::parse(*f))["data"]["echo"].asBool());
       }},
      {Fault::gzipBinary(),
       [](SocketProbe& p) {
         auto f = p.read();
         ASSERT_TRUE(f);
         EXPECT_TRUE(f->binary);
         // Every gzip stream starts with the bytes 1f 8b, which tells it apart from the zlib case
         // above.
         EXPECT_EQ(static_cast<unsigned char>(f->payload[0]), 0x1f);
         EXPECT_EQ(static_cast<unsigned char>(f->payload[1]), 0x8b);
         EXPECT_TRUE((*SocketProbe::parse(*f))["data"]["echo"].asBool());
       }},
      {Fault::badBinary(),
       [](SocketProbe& p) {
         auto f = p.read();
         ASSERT_TRUE(f);
         EXPECT_TRUE(f->binary);
         // The frame arrives and is marked binary, but parse() gives nullopt because its content
         // cannot be decompressed.
         EXPECT_FALSE(SocketProbe::parse(*f)) << "it does not inflate";
       }},
      {Fault::pushBefore("CSN_Role", Json::Value(Json::objectValue)),
       [](SocketProbe& p) {
         // Order matters here: the push comes first and has no id, and the real reply with id 21
         // follows as the second frame.
         expectReplyWhere(p, [](const Json::Value& r) {
           EXPECT_EQ(r["type"].asString(), "CSN_Role");
           EXPECT_FALSE(r.isMember("id"));
         });
         expectReplyWhere(p, [](const Json::Value& r) { EXPECT_EQ(r["id"].asInt64(), kId); });
       }},
  };
  for (const Case& c : cases) {
    // Adds the fault's name to any failure inside the loop, since the checks themselves do not say
    // which row they belong to.
    SCOPED_TRACE(c.fault.name());
    // Each row gets a new server and probe, because some faults end the connection and none may
    // spill over into the next row.
    LoopbackServer server;
    addEcho(server.server());
    // Armed before the message is sent; otherwise the reply could go out unchanged.
    server->fault(Match::socket("CSQ_Echo").once(), c.fault);
    SocketProbe probe(server.port());
    ASSERT_TRUE(probe.connected());
    probe.sendMessage("CSQ_Echo", kId, object("echo", true));
    c.check(probe);
  }
}

TEST(SocketFault, TrickleSendsOneMessageInFragments) {
  LoopbackServer server;
  addEcho(server.server());
  server->fault(Match::socket("CSQ_Echo").once(), Fault::trickle(16, 5));
  SocketProbe probe(server.port());
  ASSERT_TRUE(probe.connected());
  const std::string text(100, 'y');
  probe.sendMessage("CSQ_Echo", kId, object("text", text));
  auto frame = probe.read();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->binary);
  // Rounds up, as the last fragment may be short: with pieces of 16 bytes, a payload of 33 gives
  // (33 + 15) / 16 = 3 fragments, and one of 32 gives 2.
  EXPECT_EQ(frame->pieces, static_cast<int>((frame->payload.size() + 15) / 16));
  auto reply = SocketProbe::parse(*frame);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["id"].asInt64(), kId);
  EXPECT_EQ((*reply)["data"]["text"].asString(), text);
  auto entry = server.log().last(devserver::LogQuery::forSocket("CSQ_Echo"));
  ASSERT_TRUE(entry);
  // The log entry names the fault together with its arguments.
  EXPECT_EQ(entry->fault, "trickle(16/5)");
  // The next reply comes whole, after the slow one.
  probe.sendMessage("CSQ_Echo", kId + 1);
  auto next = probe.read();
  ASSERT_TRUE(next);
  // One piece shows that the fault was used up and that the probe's count started again from zero.
  EXPECT_EQ(next->pieces, 1);
}

TEST(SocketFault, TrickleFreesItsHeldSlotWhenDone) {
  devserver::ServerOptions options;
  // With room for a single held reply, a slot that stayed taken after the first trickle would
  // leave none for ids 2 and 3.
  options.limits.heldReplies = 1;
  LoopbackServer server(options);
  addEcho(server.server());
  // Armed without once(), so all three replies are trickled.
  server->fault(Match::socket("CSQ_Echo"), Fault::trickle(8, 1));
  SocketProbe probe(server.port());
  ASSERT_TRUE(probe.connected());
  for (std::int64_t id = 1; id <= 3; ++id) {
    probe.sendMessage("CSQ_Echo", id, object("echo", true));
    // Each reply is read to its end before the next message goes out, so no two of them need the
    // slot at the same time.
    auto reply = probe.readJson();
    ASSERT_TRUE(reply) << id;
    EXPECT_EQ((*reply)["id"].asInt64(), id);
  }
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(SocketFault, FaultMatchesTheDataType) {
  LoopbackServer server;
  addEcho(server.server());
  // The match looks at "type" inside the data, so two messages with the same outer type can be
  // treated differently.
  server->fault(Match::socket("CSQ_Echo").withBodyType(2), Fault::errorCode(9, "claimed"));
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Echo", 1, object("type", 1));
  probe.sendMessage("CSQ_Echo", 2, object("type", 2));
  // Replies are read in the order of sending: data type 1 passes without an error, data type 2
  // gets code 9.
  expectReplyWhere(probe, [](const Json::Value& r) { EXPECT_FALSE(r.isMember("error")); });
  expectReplyWhere(probe, [](const Json::Value& r) { EXPECT_EQ(r["error"]["code"].asInt(), 9); });
}

TEST(SocketFault, RefusedHandshake) {
  struct Case {
    Fault fault;
    unsigned status;
  };
  // Opening a WebSocket takes status 101, so even a 200 refuses it. A dropped connection sends no
  // response, and the probe's status stays at its starting value of 0.
  for (const Case& c : std::vector<Case>{{Fault::http500(), 500}, {Fault::drop(), 0}, {Fault::nonJson(), 200}}) {
    SCOPED_TRACE(c.fault.name());
    LoopbackServer server;
    // The handshake is an HTTP request, so it is matched by its path and not by a message type.
    server->fault(Match::raw(devserver::Server::kSocketPath), c.fault);
    SocketProbe probe(server.port());
    EXPECT_FALSE(probe.connected());
    EXPECT_EQ(probe.handshakeStatus(), c.status);
  }
}

TEST(SocketFault, DelayedHandshakeStillOpens) {
  LoopbackServer server;
  addEcho(server.server());
  // The delay must stay below the probe's own connection limit, or the probe would give up first.
  server->fault(Match::raw(devserver::Server::kSocketPath).once(), Fault::delay(50));
  SocketProbe probe(server.port());
  ASSERT_TRUE(probe.connected());
  probe.sendMessage("CSQ_Echo", 1);
  EXPECT_TRUE(probe.readJson());
}
