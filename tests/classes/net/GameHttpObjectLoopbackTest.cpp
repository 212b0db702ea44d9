/*
 * Runs the servlet client against a local HTTP server and checks what reaches its model: the code,
 * description, tag and JSON of a reply. Each test registers a servlet with serve(), sends through
 * model->http, then steps frames with waitFor() until the model has heard enough answers. Faults
 * put on the server break or slow a transfer, and the client must turn them into a single answer
 * with a negative code. The host object is shared by the process, so start() points it at the
 * current server and restores the session.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/FrameMode.h"
#include "engine/base/Log.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "net/GameHttpObject.h"
#include "net/HttpHost.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Ports.h"
#include "tests/support/ServletRoute.h"

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::Reply;
using testing_support::ServletCall;

namespace {

const char kSession[] = "b4c1d2e3f4a5b6c7";

// What a model heard: "<tag> <code> <desc>".
class RecordingModel final : public GameHttpObjectDelegate {
 public:
  // The model must already be owned by a shared_ptr when the HTTP object is made, since create()
  // takes that pointer; a constructor could not pass it. The model retains the HTTP object, while
  // the HTTP object must not own the model, or dropping the last outside pointer would not end it.
  static std::shared_ptr<RecordingModel> make() {
    auto model = std::make_shared<RecordingModel>();
    model->http = GameHttpObject::create(model);
    return model;
  }
  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override {
    // An empty description leaves a trailing space, so a success for tag "t" is recorded as "t 0
    // ".
    heard.push_back(tag + " " + std::to_string(code) + " " + desc);
    replies.push_back(reply);
  }
  engine::Retained<GameHttpObject> http;
  std::vector<std::string> heard;
  std::vector<Json::Value> replies;
};

Json::Value ok(const char* key, const Json::Value& value) {
  Json::Value reply;
  reply["errorCode"]["code"] = 0;
  reply["errorCode"]["desc"] = "";
  reply[key] = value;
  return reply;
}

// A zone at /zone/1 of the local server with its session; a running scene for the message boxes.
struct Servlets : GameLayoutFixture {
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::shared_ptr<RecordingModel> model;

  void SetUp() override {
    GameLayoutFixture::SetUp();
    loadTexts({{"msg_2", "网络连接失败"}});
    GameManager::sharedGameManager();  // made at start-up, before any request: it handles a lost session
    start(devserver::ServerOptions());
  }
  // Also called by a test that needs other options. The new server has none of the routes added
  // before, so serve() must come after it, and the fresh model starts with empty lists.
  void start(devserver::ServerOptions options) {
    server = std::make_unique<testing_support::LoopbackServer>(options);
    HttpHost::Host()->setBaseAddress(server->baseUrl() + "/zone/1");
    HttpHost::Host()->setSessionId(kSession);
    model = RecordingModel::make();
  }
  void serve(const std::string& servlet, testing_support::ServletHandler handler) {
    testing_support::addServlet(server->server(), "/zone/1", servlet, kSession, std::move(handler));
  }
  // Counts the answers heard since the list was last cleared, so a second wait without a clear
  // must ask for 2. Gives false when they do not come in time.
  bool waitFor(std::size_t answers) {
    return f.stepUntilReal([&] { return model->heard.size() >= answers; }, 30, 0.001f);
  }
  // Looks at the direct children of the running scene and gives null when there is no scene or no
  // dialog among them.
  ErrorDialog* messageBox() const {
    engine::Scene* running = engine::Stage::shared().running();
    for (engine::Node* child : running ? running->children() : std::vector<engine::Node*>())
      if (auto* box = dynamic_cast<ErrorDialog*>(child)) return box;
    return nullptr;
  }
};

}  // namespace

TEST_F(Servlets, APostCarriesTheSessionAndTheJsonAsAFormValue) {
  ServletCall seen;
  serve("UseItemServlet", [&](const ServletCall& call) {
    seen = call;
    return Reply::json(ok("role", call.data));
  });
  // Each special character would change the form if sent raw: "&" would start a second field, "+"
  // would be read as a space and "%" would open an escape.
  const std::string name = "R&D +5% data=x";
  Json::Value request;
  request["id"] = 100094;
  request["userName"] = name;
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  model->http->send("UseItemServlet", "use100094", "data=" + Json::writeString(b, request));
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(model->heard, (std::vector<std::string>{"use100094 0 "}));
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.session, kSession);
  EXPECT_EQ(seen.acceptEncoding, "gzip");
  EXPECT_EQ(seen.form.size(), 1u) << "the text adds no form field: " << seen.body;
  EXPECT_EQ(seen.data["userName"], name);
  EXPECT_EQ(seen.data["id"], 100094);
  EXPECT_EQ(model->replies[0]["role"]["userName"], name);
}

TEST_F(Servlets, AReplyWithoutAnEnvelopeIsASuccess) {
  // The reply is an empty object; without "errorCode" it counts as code 0 with an empty
  // description.
  serve("RoleBaseServlet", [](const ServletCall&) { return Reply::json(Json::Value(Json::objectValue)); });
  model->http->send("RoleBaseServlet", "pve", "data={\"type\":3}");
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(model->heard, (std::vector<std::string>{"pve 0 "}));
}

TEST_F(Servlets, ServerCodesAndClientFailuresReachTheModel) {
  struct Case {
    std::function<Reply()> reply;
    std::string heard;
  };
  // A body that is not a JSON object gives -2, and HTTP status 500 gives -1 even though its body
  // holds a proper envelope. Envelope members of the wrong type are not converted: the code "5" is
  // a string, so it reads as 0, and the description 7 reads as empty.
  std::vector<Case> cases = {
      {[] { return Reply::errorCode(18, "精力不足"); }, "t 18 精力不足"},
      {[] { return Reply::text("<html>busy</html>", "text/html"); }, "t -2 网络连接失败"},
      {[] { return Reply::text("[1,2]", "application/json"); }, "t -2 网络连接失败"},
      {[] { return Reply::errorCode(500, "internal", 500); }, "t -1 网络连接失败"},
      {[] { return Reply::text(R"({"errorCode":{"code":"5","desc":7}})", "application/json"); }, "t 0 "},
      {[] { return Reply::text(R"({"errorCode":[5]})", "application/json"); }, "t 0 "},
  };
  // Declared outside the loop because the handler captures it by reference; one route then answers
  // with the case being tested.
  std::size_t i = 0;
  serve("PVEServlet", [&](const ServletCall&) { return cases[i].reply(); });
  for (; i < cases.size(); ++i) {
    model->heard.clear();
    model->http->send("PVEServlet", "t", "data={}");
    ASSERT_TRUE(waitFor(1)) << i;
    EXPECT_EQ(model->heard, (std::vector<std::string>{cases[i].heard})) << i;
  }
}

TEST_F(Servlets, EachFaultOfTheZoneIsOneFailureWithTheNetworkText) {
  struct Case {
    Fault fault;
    std::string heard;
  };
  const Case cases[] = {
      {Fault::drop(), "t -1 网络连接失败"},      {Fault::close(), "t -1 网络连接失败"},
      {Fault::nonJson(), "t -2 网络连接失败"},   {Fault::http500(), "t -1 网络连接失败"},
      {Fault::emptyBody(), "t -2 网络连接失败"},
  };
  serve("PVEServlet", [](const ServletCall&) { return Reply::json(ok("type", 1)); });
  for (const Case& c : cases) {
    model->heard.clear();
    // The fault is used up by one request, so each pass must set its own and none leaks into the
    // next case.
    server->server().fault(Match::raw("/zone/1/PVEServlet").once(), c.fault);
    model->http->send("PVEServlet", "t", "data={}");
    ASSERT_TRUE(waitFor(1)) << c.fault.name();
    // Runs on after the first answer so that a second callback for the same request would be
    // recorded and fail the comparison.
    f.stepFor(0.2f);
    EXPECT_EQ(model->heard, (std::vector<std::string>{c.heard})) << c.fault.name();
  }
}

TEST_F(Servlets, ASlowButCompleteReplyIsOneSuccess) {
  const std::string role(300, 'r');
  serve("PVEServlet", [&role](const ServletCall&) { return Reply::json(ok("role", role)); });
  // The reply is long enough to arrive in pieces; the role must be put together whole, and the
  // single log entry shows that the client did not ask again.
  server->server().fault(Match::raw("/zone/1/PVEServlet").once(), Fault::trickle(16, 5));
  model->http->send("PVEServlet", "t", "data={}");
  ASSERT_TRUE(waitFor(1));
  f.stepFor(0.2f);
  EXPECT_EQ(model->heard, (std::vector<std::string>{"t 0 "}));
  EXPECT_EQ(model->replies[0]["role"].asString(), role);
  EXPECT_EQ(server->log().count(LogQuery::forPath("/zone/1/PVEServlet")), 1u);
}

// The game's own time-out is seconds long; a short one set through the service ends the wait sooner.
TEST_F(Servlets, NoAnswerOrATrickleOverTheTimeOutIsOneFailureWithTheNetworkText) {
  engine::HttpService& service = engine::HttpService::shared();
  // The service is shared with the other tests, so its limits are read here and put back after the
  // loop.
  const int connect = service.connectTimeout();
  const int read = service.readTimeout();
  service.setTimeouts(1, 1);
  const std::string role(400, 'r');
  serve("PVEServlet", [&role](const ServletCall&) { return Reply::json(ok("role", role)); });
  // The first fault sends no answer, the second keeps sending but too slowly. Both must end as -1,
  // so data still trickling in does not keep a request alive past the limit.
  for (const Fault& fault : {Fault::neverAnswer(), Fault::trickle(4, 400)}) {
    model->heard.clear();
    server->server().fault(Match::raw("/zone/1/PVEServlet").once(), fault);
    model->http->send("PVEServlet", "t", "data={}");
    ASSERT_TRUE(waitFor(1)) << fault.name();
    f.stepFor(0.2f);
    EXPECT_EQ(model->heard, (std::vector<std::string>{"t -1 网络连接失败"})) << fault.name();
  }
  service.setTimeouts(connect, read);
}

TEST_F(Servlets, AFailedTransferIsMinusOne) {
  // Nothing listens on this port, so the connection itself fails before there is any HTTP status
  // or body to judge.
  HttpHost::Host()->setBaseAddress("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) +
                                   "/zone/1");
  model->http->send("RoleBaseServlet", "pve", "data={}");
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(model->heard, (std::vector<std::string>{"pve -1 网络连接失败"}));
}

TEST_F(Servlets, GzipRepliesAreDecoded) {
  devserver::ServerOptions options;
  options.gzip = devserver::GzipMode::Always;
  // Replaces the server made in SetUp, since compression is chosen when a server is built. The
  // route below must be added afterwards.
  start(options);
  serve("RoleBaseServlet", [](const ServletCall&) { return Reply::json(ok("role", std::string(4000, 'g'))); });
  model->http->send("RoleBaseServlet", "pvp", "data={\"type\":4}");
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(model->heard, (std::vector<std::string>{"pvp 0 "}));
  EXPECT_EQ(model->replies[0]["role"].asString().size(), 4000u);
}

TEST_F(Servlets, TwoTagsAreToldApartWhateverOrderTheirAnswersCome) {
  serve("RoleBaseServlet", [](const ServletCall& call) { return Reply::json(ok("type", call.data["type"])); });
  // Delays just the first request, so the one sent second can overtake it.
  server->server().fault(Match::raw("/zone/1/RoleBaseServlet").once(), Fault::delay(300));
  model->http->send("RoleBaseServlet", "pve", "data={\"type\":3}");
  // Waits until the server has logged the first request. Without this the second could arrive
  // first and take the one-time delay, which would turn the expected order round.
  ASSERT_TRUE(server->log().waitFor(LogQuery::forPath("/zone/1/RoleBaseServlet"), std::chrono::seconds(10)));
  model->http->send("RoleBaseServlet", "pvp", "data={\"type\":4}");
  ASSERT_TRUE(waitFor(2));
  // Answers are recorded as they arrive, so index 0 belongs to the later request, type 4, and
  // index 1 to the delayed one, type 3.
  EXPECT_EQ(model->heard, (std::vector<std::string>{"pvp 0 ", "pve 0 "}));
  EXPECT_EQ(model->replies[0]["type"], 4);
  EXPECT_EQ(model->replies[1]["type"], 3);
}

// Replies are read over the last one where their shapes agree; each must still come whole, whatever came before.
TEST_F(Servlets, EachReplyComesWholeWhateverTheOneBeforeHeld) {
  serve("RoleBaseServlet", [](const ServletCall& call) { return Reply::json(ok("role", call.data["role"])); });
  // Neighbouring entries differ in chosen ways: lists shrink and grow, "box" loses "y", "list"
  // turns from an array into an object, members vanish, and the whole role becomes an array. A
  // value left from the reply before would show up as a difference.
  const std::vector<std::string> roles = {
      R"({"gold":1,"name":"a","list":[1,2,3],"box":{"x":1,"y":2}})",
      R"({"gold":2,"name":"b","list":[4],"box":{"x":3,"y":4}})",
      R"({"gold":3,"name":"c","list":[5,6,7,8],"box":{"x":5}})",
      R"({"name":"d","gold":4,"list":{"x":1,"y":2},"box":[1]})",
      R"({"gold":5})",
      R"([1,2])",
      R"({"gold":6,"name":"e","list":[],"box":{"x":7,"y":8}})",
  };
  for (std::size_t i = 0; i < roles.size(); ++i) {
    model->http->send("RoleBaseServlet", "pve", "data={\"role\":" + roles[i] + "}");
    // The list is not cleared between passes, so pass i waits for i + 1 answers and reads its own
    // reply at index i.
    ASSERT_TRUE(waitFor(i + 1));
    Json::Value role;
    // The expected value is parsed afresh from the text, so it shares nothing with the reply it is
    // compared with.
    ASSERT_TRUE(Json::Reader().parse(roles[i], role));
    EXPECT_EQ(model->replies[i]["role"], role) << roles[i];
  }
}

TEST_F(Servlets, ALostSessionShowsTheServerTextAndItsConfirmReturnsToLogin) {
  serve("RoleBaseServlet", [](const ServletCall&) { return Reply::json(ok("role", 1)); });
  // The servlet was registered for kSession, so a request with another id is answered as a lost
  // session.
  HttpHost::Host()->setSessionId("expired");
  model->http->send("RoleBaseServlet", "pve", "data={}");
  // Waits for the dialog instead of an answer, because a lost session is handled outside the
  // model.
  ASSERT_TRUE(f.stepUntilReal([&] { return messageBox() != nullptr; }, 30, 0.001f));
  EXPECT_TRUE(model->heard.empty()) << "the model is not called";
  ErrorDialog* box = messageBox();
  EXPECT_EQ(box->message(), "会话已失效");
  // Calls the button handler directly; the frames after it let the change of scene take place.
  box->confirmClicked(nullptr, 0);
  f.stepFrames(3);
  ASSERT_TRUE(engine::Stage::shared().running());
  EXPECT_EQ(engine::Stage::shared().running()->tag(), kSceneLogin);
}

TEST_F(Servlets, AnAnswerAfterTheModelIsGoneDoesNothingEvenALostSession) {
  for (const char* session : {kSession, "expired"}) {
    serve("RoleBaseServlet", [](const ServletCall&) { return Reply::json(ok("role", 1)); });
    HttpHost::Host()->setSessionId(session);
    // Weak references watch both objects without keeping them alive, so the test can see when each
    // one goes.
    std::weak_ptr<RecordingModel> gone = model;
    engine::WeakRef<GameHttpObject> http = model->http.get();
    model->http->send("RoleBaseServlet", "pve", "data={}");
    // Drops the last owner of the model while the request is under way. The HTTP object outlives
    // it until the answer has come, then goes too.
    model.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(http.get()) << "the request in flight keeps the object";
    ASSERT_TRUE(f.stepUntilReal([&] { return !http.get(); }, 30, 0.001f));
    EXPECT_EQ(messageBox(), nullptr) << session;
    // The next pass uses model->http again, so it needs a new model.
    model = RecordingModel::make();
  }
}

TEST_F(Servlets, TheLogLineNamesTheServletButNoSecret) {
  // Must exist before the request is sent, or its log lines would be missed.
  testing_support::LogCapture log;
  serve("UseItemServlet", [](const ServletCall&) { return Reply::json(ok("token", "zone-token-9")); });
  model->http->send("UseItemServlet", "t", R"(data={"password":"hunter22","id":1})");
  ASSERT_TRUE(waitFor(1));
  EXPECT_TRUE(log.containsText("/zone/1/UseItemServlet?gsessionId="));
  // An ordinary field stays readable, which shows that the request was logged and not simply left
  // out.
  EXPECT_TRUE(log.containsText("\"id\":1"));
  // The secrets come from three places: the session from the address, the password from the
  // request and the token from the reply.
  for (const char* secret : {kSession, "hunter22", "zone-token-9"}) EXPECT_FALSE(log.containsText(secret)) << secret;
}
