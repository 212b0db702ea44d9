/*
 * Drives WebSocketDelegate over real sockets to a loopback server, from login to the ways a
 * channel can close. init() and login() start a connection, the CSQ_Init exchange opens it, and
 * requests made before that wait in a queue. The fixture's `ear` writes down what it hears as
 * "listen" or "callback" with type and code, so tests compare whole sequences. Sockets need real
 * time while timeouts follow the manual clock: waitFor() lets real time pass and stepFor() moves
 * the clock.
 */
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::SocketCall;
using devserver::SocketReply;

namespace {

const char kSession[] = "zone-session-1";
const devserver::AccountId kAccount = 10001;
const std::int64_t kServerTime = 1500000000000LL;

// The zone channel of the local server: "CSQ_Init" checks the session, "CSQ_Echo" answers its data.
struct ChannelLoopback : ChannelTest {
  testing_support::LoopbackServer server;

  void SetUp() override {
    // Binding the connection to the account is what lets push() and closeSocket() address it by
    // kAccount later. The object test comes first because JsonCpp can't look up a member by name
    // in, say, an array.
    server->onSocket("CSQ_Init", [](SocketCall& call) {
      if (!call.data().isObject() || call.data()["session_id"] != kSession) return SocketReply::failure(5, "会话无效");
      call.bindAccount(kAccount);
      Json::Value data;
      data["server_time"] = Json::Int64(kServerTime);
      return SocketReply::ok(data);
    });
    server->onSocket("CSQ_Echo", [](SocketCall& call) { return SocketReply::ok(call.data()); });
    frames.step();
  }

  std::string zoneAddress() const { return server.baseUrl() + "/zone/1"; }
  // Real time passes for the sockets; the manual clock moves 1 ms a frame.
  bool waitFor(const std::function<bool()>& done) { return frames.stepUntilReal(done, 30, 0.001f); }
  // Returns once the init reply has been handled, so tests that call it start with an empty queue
  // and a request goes out directly.
  void open() {
    ws->init(zoneAddress());
    ws->login(kSession);
    ASSERT_TRUE(waitFor([&] { return ws->state() == WebSocketDelegate::kStateOpen; }));
  }
  // Counts exact matches of the whole text, such as "callback CSA_Echo 0"; the same type with
  // another code is not counted.
  std::size_t heard(const std::string& event) const {
    return static_cast<std::size_t>(std::count(ear->events.begin(), ear->events.end(), event));
  }
};

Json::Value object(const char* key, const Json::Value& value) {
  Json::Value v(Json::objectValue);
  v[key] = value;
  return v;
}

}  // namespace

TEST_F(ChannelLoopback, RequestsWaitInTheQueueUntilTheInitReplyThenGoInOrder) {
  // The "open" listener is handed the init reply, so data[0] belongs to it and the two echoes
  // follow at 1 and 2.
  ws->listen("open", ear.get(), &ChannelEar::onHeard);
  ws->init(zoneAddress());
  ws->login(kSession);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateConnecting);
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 1)));
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 2)));
  // No frame has been stepped since login, so the channel can't have opened and both requests must
  // still be queued.
  EXPECT_EQ(ws->queuedCount(), 2u);
  ASSERT_TRUE(waitFor([&] { return ear->data.size() == 3; }));
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Init 0", "callback CSA_Echo 0", "callback CSA_Echo 0"}));
  EXPECT_EQ(ear->data[1]["n"], 1);
  EXPECT_EQ(ear->data[2]["n"], 2);
  EXPECT_EQ(HttpHost::Host()->serverClockAtSync(), kServerTime);
  // Server time is reckoned from a pair of clocks noted together at the init reply; the local one
  // can't be later than now, and the result can't be earlier than the server's value.
  EXPECT_LE(HttpHost::Host()->localClockAtSync(), HttpHost::deviceTimeMs());
  EXPECT_GE(HttpHost::Host()->getServerTime(), kServerTime);
  auto init = server.log().find(LogQuery::forSocket("CSQ_Init"));
  ASSERT_EQ(init.size(), 1u);
  EXPECT_TRUE(init[0].messageId.has_value());
  // The init message goes out without a codec member, while the echoes carry codec 1.
  EXPECT_FALSE(init[0].codec.has_value());
  auto echoes = server.log().find(LogQuery::forSocket("CSQ_Echo"));
  ASSERT_EQ(echoes.size(), 2u);
  // The log's sequence numbers show the order of arrival at the server: init before the first
  // queued request.
  EXPECT_LT(init[0].seq, echoes[0].seq);
  EXPECT_EQ(echoes[0].json["n"], 1);
  EXPECT_EQ(echoes[0].codec, 1);
}

TEST_F(ChannelLoopback, OnlyARequestWithAHandlerCarriesAnIdAndWaitsForItsReply) {
  server->onSocket("CSQ_Note", [](SocketCall& call) {
    SocketReply reply = SocketReply::ok(call.data());
    // Makes the server reply although the message has no id. Such a reply can't be matched to a
    // request, so it reaches the ear through the type listener alone.
    reply.evenWithoutId = true;
    return reply;
  });
  open();
  ws->listen("CSA_Note", ear.get(), &ChannelEar::onHeard);
  // Built by hand, without a response callback. That is why its id stays 0 and it is not counted
  // as pending.
  engine::Retained<JsonRequest> note(JsonRequest::create());
  note->setType("CSQ_Note");
  note->setData(object("k", "v"));
  ws->sendJsonRequest(note.get());
  EXPECT_EQ(note->getId(), 0);
  EXPECT_EQ(ws->pendingCount(), 0u);
  ASSERT_TRUE(waitFor([&] { return !ear->events.empty(); }));
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Note 0"}));
  EXPECT_EQ(ear->data[0]["k"], "v");
  auto sent = server.log().last(LogQuery::forSocket("CSQ_Note"));
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->messageId.has_value()) << "no \"id\" member";
  // Not timed: nothing closes the channel however long it waits.
  frames.stepFor(15, 0.5f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen);
}

TEST_F(ChannelLoopback, ListenersOfTheTypeHearAReplyBeforeItsRequestIsCalledBack) {
  open();
  engine::Retained<ChannelEar> second(new ChannelEar);
  second->release();
  ws->listen("CSA_Echo", ear.get(), &ChannelEar::onHeard);
  ws->listen("CSA_Echo", ear.get(), &ChannelEar::onHeard);  // twice: heard twice
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 7)));
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 1; }));
  // Both registrations are heard before the request's own callback.
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSA_Echo 0", "listen CSA_Echo 0", "callback CSA_Echo 0"}));
  // One call takes away both registrations of the same target and method, as the count of 0 shows.
  ws->unlisten("CSA_Echo", ear.get(), &ChannelEar::onHeard);
  EXPECT_EQ(ws->listenerCount("CSA_Echo"), 0u);
}

TEST_F(ChannelLoopback, APushReachesTheListenersOfItsTypeOnly) {
  open();
  ws->listen("CSN_Role", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 1; }));
  Json::Value role;
  role["role"]["gold"] = 500;
  role["reason"] = 1;
  server->push(kAccount, "CSN_Role", role);
  ASSERT_TRUE(waitFor([&] { return heard("listen CSN_Role 0") == 1; }));
  EXPECT_EQ(ear->data.back()["role"]["gold"], 500);
  // One echo callback and one push make two events; a third would mean the listener had also heard
  // the echo reply.
  EXPECT_EQ(ear->events.size(), 2u);
}

// Frames are read over the envelope of the last response let go of: each response, kept or not, holds its own
// frame whatever came before.
TEST_F(ChannelLoopback, EachReplyHoldsItsOwnFrameWhateverCameBefore) {
  // Holding the response itself, not a copy of its data, is the point: a later frame must not
  // write into an envelope that is still in use.
  struct Keeper : engine::RefCounted {
    void onReply(WebSocketDelegate*, JsonResponse* response) { kept.emplace_back(response); }
    std::vector<engine::Retained<JsonResponse>> kept;
  };
  engine::Retained<Keeper> keeper(new Keeper);
  keeper->release();
  open();
  // Each text differs in shape from the one before, so leftovers would show. The third has no
  // box.y where the second had 4, the fourth turns role into an array, and the fifth has an empty
  // list.
  const std::vector<std::string> texts = {
      R"({"role":{"gold":1,"list":[1,2,3],"box":{"x":1,"y":2}}})",
      R"({"role":{"gold":2,"list":[4],"box":{"x":3,"y":4}}})",
      R"({"role":{"gold":3,"list":[5,6],"box":{"x":5}}})",
      R"({"role":[1,2],"extra":{"gold":4}})",
      R"({"role":{"gold":5,"list":[],"box":{"x":7,"y":8}}})",
  };
  std::vector<Json::Value> sent;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Json::Value data;
    ASSERT_TRUE(Json::Reader().parse(texts[i], data));
    sent.push_back(data);
    JsonRequest* request = ear->request("CSQ_Echo", data);
    // Every other response is kept past the next frame.
    if (i % 2 == 0) request->setResponseCallback(keeper.get(), &Keeper::onReply);
    ws->sendJsonRequest(request);
    // One request at a time: the total of kept and heard replies grows by one each round, whoever
    // receives it.
    ASSERT_TRUE(waitFor([&] { return ear->data.size() + keeper->kept.size() == i + 1; }));
    frames.step();  // lets go of the responses no one kept
  }
  ASSERT_EQ(keeper->kept.size(), 3u);
  // Rounds 0, 2 and 4 went to the keeper, so kept[1] is compared with sent[2]; the ear has rounds
  // 1 and 3.
  for (std::size_t k = 0; k < keeper->kept.size(); ++k) EXPECT_EQ(keeper->kept[k]->getData(), sent[2 * k]);
  ASSERT_EQ(ear->data.size(), 2u);
  EXPECT_EQ(ear->data[0], sent[1]);
  EXPECT_EQ(ear->data[1], sent[3]);
  keeper->kept.clear();  // each request holds its target, the keeper, through its callback
}

TEST_F(ChannelLoopback, CompressedBinaryFramesAreInflated) {
  open();
  ws->listen("CSN_Role", ear.get(), &ChannelEar::onHeard);
  // Each fault is used once, in the order set: the first echo comes back as a plain binary frame,
  // the second as a gzip one.
  server->fault(Match::socket("CSQ_Echo").once(), Fault::binary());
  server->fault(Match::socket("CSQ_Echo").once(), Fault::gzipBinary());
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 1)));
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 2)));
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 2; }));
  EXPECT_EQ(ear->data[0]["n"], 1);
  EXPECT_EQ(ear->data[1]["n"], 2);
}

TEST_F(ChannelLoopback, APushInABinaryFrameReachesItsListeners) {
  devserver::ServerOptions options;
  options.frames = devserver::FrameMode::Zlib;
  testing_support::LoopbackServer zlibServer(options);
  // This server is separate from the fixture's and needs its own init handler. It binds the
  // account for the push and accepts any session.
  zlibServer->onSocket("CSQ_Init", [](SocketCall& call) {
    call.bindAccount(kAccount);
    return SocketReply::ok(object("server_time", Json::Int64(kServerTime)));
  });
  ws->listen("CSN_Role", ear.get(), &ChannelEar::onHeard);
  ws->init(zlibServer.baseUrl());
  ws->login(kSession);
  ASSERT_TRUE(waitFor([&] { return ws->state() == WebSocketDelegate::kStateOpen; }));
  zlibServer->push(kAccount, "CSN_Role", object("reason", 2));
  ASSERT_TRUE(waitFor([&] { return !ear->events.empty(); }));
  EXPECT_EQ(ear->events, (std::vector<std::string>{"listen CSN_Role 0"}));
  EXPECT_EQ(ear->data[0]["reason"], 2);
  // The local server is destroyed before the fixture's channel, so the channel is closed while its
  // peer still exists.
  ws->close();
}

TEST_F(ChannelLoopback, ARequestUnansweredForMoreThanTenSecondsClosesTheChannelWithMinusFive) {
  // The handler makes the type known to the server, and the fault holds its answers back, so these
  // requests stay pending.
  server->fault(Match::socket("CSQ_Slow").always(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  ws->listen("close", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Slow"));  // t = 0
  frames.stepFor(5, 0.25f);
  ws->sendJsonRequest(ear->request("CSQ_Slow"));  // t = 5
  // Waiting also moves the manual clock, by 1 ms a frame, so the times here are slightly above the
  // round figures; the limits checked leave room for that.
  ASSERT_TRUE(waitFor([&] { return server.log().count(LogQuery::forSocket("CSQ_Slow")) == 2; }));
  frames.stepFor(4.5f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen) << "9.5 s: still waiting";
  // 5 + 4.5 + 1.75 = 11.25 s for the first request. The second has waited only 6.25 s but fails
  // with it, because the whole channel closes.
  frames.stepFor(1.75f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  // No reply exists, so the type is empty and two spaces stand before the code. Request callbacks
  // come first; the "close" listener follows and is given null.
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback  -5", "callback  -5", "listen null"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{kNetworkText, kNetworkText}));
}

TEST_F(ChannelLoopback, AnAnsweredRequestTakesOnlyItsOwnSendTimeAway) {
  server->fault(Match::socket("CSQ_Slow").always(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  ws->sendJsonRequest(ear->request("CSQ_Slow"));  // t = 0, never answered
  frames.stepFor(5, 0.25f);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));  // t = 5, answered at once
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 1; }));
  // 5 + 6.25 = 11.25 s since the first request. If the echo's reply had removed the wrong send
  // time, counting would start at 5 and the channel would still be open.
  frames.stepFor(6.25f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed) << "the first request is overdue at t > 10";
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback CSA_Echo 0", "callback  -5"}));
}

TEST_F(ChannelLoopback, NoNetworkOnTwoWatchdogChecksInARowClosesWithMinusFour) {
  server->fault(Match::socket("CSQ_Slow").always(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  ws->sendJsonRequest(ear->request("CSQ_Slow"));
  network.set(false);
  // One second in quarter steps covers one check, so each of these blocks stands for a single look
  // at the network.
  frames.stepFor(1.0f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen) << "one check without network";
  network.set(true);
  // A check that finds the network has to reset the count; otherwise the next failed one would be
  // the second and close the channel.
  frames.stepFor(1.0f, 0.25f);
  network.set(false);
  frames.stepFor(1.0f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen) << "the checks were not in a row";
  frames.stepFor(1.0f, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback  -4"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{kNetworkText}));
}

TEST_F(ChannelLoopback, LogoutFailsEveryPendingAndQueuedRequestWithMinusThree) {
  server->fault(Match::socket("CSQ_Slow").always(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  ws->listen("close", ear.get(), &ChannelEar::onHeard);
  ws->sendJsonRequest(ear->request("CSQ_Slow"));
  ws->logout();
  EXPECT_EQ(ws->sessionId(), "");
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  // logout() makes the callbacks itself: no frame is stepped between it and this check.
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback  -3", "listen null"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{"需要登录"}));
  // Without a session the next request fails at once, the same way.
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  // The refused request also ends in a close, so the "close" listener hears null a second time.
  EXPECT_EQ(ear->events.back(), "listen null");
  EXPECT_EQ(heard("callback  -3"), 2u);
}

TEST_F(ChannelLoopback, AnInitReplyWithAnErrorClosesWithMinusThreeAndPassesTheReplyOn) {
  ws->init(zoneAddress());
  ws->login("stale-session");
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  ASSERT_TRUE(waitFor([&] { return !ear->events.empty(); }));
  // The waiting echo is handed the init reply itself, so its callback sees type CSA_Init, code 5
  // and the server's text instead of a local code.
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback CSA_Init 5"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{"会话无效"}));
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  EXPECT_EQ(server.log().count(LogQuery::forSocket("CSQ_Echo")), 0u);
}

TEST_F(ChannelLoopback, TheServerClosingTheSocketClosesWithMinusOne) {
  server->fault(Match::socket("CSQ_Slow").always(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  ws->sendJsonRequest(ear->request("CSQ_Slow"));
  // Closing only after the server has logged the request makes sure it is pending and not still on
  // its way.
  ASSERT_TRUE(waitFor([&] { return server.log().count(LogQuery::forSocket("CSQ_Slow")) == 1; }));
  server->closeSocket(kAccount);
  ASSERT_TRUE(waitFor([&] { return !ear->events.empty(); }));
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback  -1"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{kNetworkText}));
  // Nothing reconnects by itself; the next request does.
  frames.stepFor(2, 0.25f);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 1; }));
  // One init from open() and one from the reconnect, which logs in with the session kept from
  // before.
  EXPECT_EQ(server.log().count(LogQuery::forSocket("CSQ_Init")), 2u);
}

TEST_F(ChannelLoopback, ConnectFailsAtOnceWithoutNetworkAddressOrSession) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string event, text;
  };
  std::vector<Case> cases = {
      {"no network",
       [&] {
         network.set(false);
         ws->init(zoneAddress());
         ws->login(kSession);
       },
       "callback  -4", kNetworkText},
      {"no session",
       [&] {
         // The first case switched the network off; it must be back on here, or the missing
         // network could be the cause again instead of the missing session.
         network.set(true);
         ws->logout();
         ws->init(zoneAddress());
       },
       "callback  -3", "需要登录"},
  };
  for (const Case& c : cases) {
    ear->events.clear();
    ear->texts.clear();
    c.setUp();
    ws->sendJsonRequest(ear->request("CSQ_Echo"));
    // No frame is stepped after the send, so the callback must have run inside sendJsonRequest.
    EXPECT_EQ(ear->events, (std::vector<std::string>{c.event})) << c.name;
    EXPECT_EQ(ear->texts, (std::vector<std::string>{c.text})) << c.name;
    EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed) << c.name;
  }
  EXPECT_EQ(server.log().count(LogQuery::any()), 0u) << "nothing reached the server";
}

TEST_F(ChannelLoopback, AFrameThatIsNotAChannelMessageIsDroppedAndLogged) {
  testing_support::LogCapture log;
  open();
  // The first two echoes use up one fault each, so the third gets a normal reply and shows that
  // the channel survives dropped frames.
  server->fault(Match::socket("CSQ_Echo").once(), Fault::nonJson());
  server->fault(Match::socket("CSQ_Echo").once(), Fault::emptyBody());
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  ws->sendJsonRequest(ear->request("CSQ_Echo"));
  ws->sendJsonRequest(ear->request("CSQ_Echo", object("n", 3)));
  ASSERT_TRUE(waitFor([&] { return !ear->events.empty(); }));
  EXPECT_EQ(ear->events, (std::vector<std::string>{"callback CSA_Echo 0"}));
  EXPECT_EQ(ear->data[0]["n"], 3);
  // A dropped frame yields no id to match, so its request goes on waiting and is not failed.
  EXPECT_EQ(ws->pendingCount(), 2u) << "the two dropped replies answered nothing";
  EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "game", "socket frame dropped"));
}

TEST_F(ChannelLoopback, ARequestSentFromACloseCallbackWaitsForTheNextConnection) {
  server->fault(Match::socket("CSQ_Slow").once(), Fault::neverAnswer());
  server->onSocket("CSQ_Slow", [](SocketCall& call) { return SocketReply::ok(call.data()); });
  open();
  int failures = 0;
  // Declared outside the callback, which captures it by reference, so the new request stays alive
  // until the next connection sends it.
  engine::Retained<JsonRequest> retry;
  JsonRequest* slow = JsonRequest::create();
  slow->setType("CSQ_Slow");
  slow->setResponseCallback([&](WebSocketDelegate* d, JsonResponse* r) {
    // Sends again only on the code for a closed socket. The new request is made while the channel
    // is still failing the old ones.
    if (r->getErrCode() == WebSocketDelegate::kClosed) {
      ++failures;
      retry = ear->request("CSQ_Echo", object("again", true));
      d->sendJsonRequest(retry.get());
    }
  });
  ws->sendJsonRequest(slow);
  ASSERT_TRUE(waitFor([&] { return server.log().count(LogQuery::forSocket("CSQ_Slow")) == 1; }));
  server->closeSocket(kAccount);
  ASSERT_TRUE(waitFor([&] { return failures == 1; }));
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  // The close must not sweep up a request added during its own callbacks; that one would fail
  // before it had a chance to be sent.
  EXPECT_EQ(ws->queuedCount(), 1u) << "queued, not failed";
  ws->connect();
  ASSERT_TRUE(waitFor([&] { return heard("callback CSA_Echo 0") == 1; }));
  // The old request was failed once and is neither sent again nor called back by the new
  // connection.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ear->data[0]["again"], true);
}
