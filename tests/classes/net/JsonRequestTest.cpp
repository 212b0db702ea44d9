/*
 * Checks how request and response packets are built and read, without a connection. Requests get
 * their id when a handler is set, and performCallback() hands a response to those handlers.
 * Responses read their members from a JSON envelope or through a chain of links, and fall back to
 * 0 or an empty string when a member is absent or of the wrong type.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "tests/classes/net/ChannelFixture.h"

namespace {

struct Packets : ::testing::Test {
  // Declared first so that it is destroyed last; the packets made with create() are not released
  // by hand in these tests.
  engine::ReleasePool::Scope pool;
  engine::Retained<ChannelEar> ear{new ChannelEar};
  // The object starts with one reference and Retained adds its own, so the first is given back
  // here. The count is then 1.
  void SetUp() override { ear->release(); }
};

// Takes over the one reference a new response is made with.
engine::Retained<JsonResponse> adopt(JsonResponse* response) {
  engine::Retained<JsonResponse> held(response);
  response->release();
  return held;
}

// Reads its envelope from text, as a message type of its own would.
class TextPacket : public JsonPacketx {
 public:
  explicit TextPacket(const char* text) : JsonPacketx(text) {}
};

}  // namespace

TEST_F(Packets, ARequestTakesAnIdOnlyWhenAHandlerIsSet) {
  JsonRequest* plain = JsonRequest::create();
  plain->setType("CSQ_Note");
  EXPECT_EQ(plain->_toString(), R"({"data":{},"type":"CSQ_Note"})");
  EXPECT_EQ(plain->getId(), 0);

  // The counter is shared by all requests in the process, so ids are compared with its present
  // value and not with fixed numbers.
  const int next = JsonRequest::packet_id;
  JsonRequest* withTarget = JsonRequest::create();
  withTarget->setResponseCallback(ear.get(), &ChannelEar::onReply);
  // Changes the method but not the target, so no second id is taken.
  withTarget->setResponseCallback(ear.get(), &ChannelEar::onHeard);
  EXPECT_EQ(withTarget->getId(), next) << "the same target keeps its id";
  JsonRequest* withFunction = JsonRequest::create();
  withFunction->setResponseCallback(JsonRequest::Callback());
  EXPECT_EQ(withFunction->getId(), 0) << "an empty function changes nothing";
  withFunction->setResponseCallback([](WebSocketDelegate*, JsonResponse*) {});
  EXPECT_EQ(withFunction->getId(), next + 1);
  // The target took next and the function next + 1; the empty function took none, which leaves the
  // counter at next + 2.
  EXPECT_EQ(JsonRequest::packet_id, next + 2);
  // One reference is held by the fixture and one by the request.
  EXPECT_EQ(ear->refCount(), 2) << "the target is retained";
}

TEST_F(Packets, BothHandlersAreCalledTargetFirst) {
  std::vector<std::string> order;
  JsonRequest* request = ear->request("CSQ_Echo");
  request->setResponseCallback([&](WebSocketDelegate*, JsonResponse*) { order.push_back("function"); });
  // The temporary holder lives until the end of this statement, so the response stays valid during
  // both callbacks. It has no type, hence the two spaces in "callback  -5".
  request->performCallback(nullptr, adopt(new JsonResponse(-5, "late")).get());
  order.insert(order.begin(), ear->events.begin(), ear->events.end());
  EXPECT_EQ(order, (std::vector<std::string>{"callback  -5", "function"}));
  EXPECT_EQ(ear->texts, (std::vector<std::string>{"late"}));
}

TEST_F(Packets, TheDataAndCodecAreSentAsSet) {
  JsonRequest* request = JsonRequest::create();
  request->setType("CSQ_GetGameResource");
  request->setCodec(1);
  Json::Value data;
  data["chartName"] = "r_mall";
  request->setData(data);
  // Json::Value keeps members sorted by name, so the text does not follow the order of the
  // setters.
  EXPECT_EQ(request->_toString(), R"({"codec":1,"data":{"chartName":"r_mall"},"type":"CSQ_GetGameResource"})");
}

TEST_F(Packets, AChainReadsItsLastLink) {
  Json::Value envelope;
  envelope["type"] = "CSA_Echo";
  envelope["id"] = 4;
  envelope["data"]["n"] = 1;
  envelope["error"]["code"] = 7;
  envelope["error"]["desc"] = "no";
  engine::Retained<JsonResponse> reply = adopt(new JsonResponse(envelope));
  JsonRequest* request = JsonRequest::create();
  // Builds two links in front of the reply. The getters pass through both to the envelope at the
  // end, while the request is taken from the link itself.
  JsonResponse* link = JsonResponse::create(request, JsonResponse::create(nullptr, reply.get()));
  EXPECT_EQ(link->getId(), 4);
  EXPECT_EQ(link->getType(), "CSA_Echo");
  EXPECT_EQ(link->getErrCode(), 7);
  EXPECT_EQ(link->getErrMsg(), "no");
  EXPECT_EQ(link->getData()["n"], 1);
  EXPECT_EQ(link->getRequest(), request);
  EXPECT_EQ(link->_toString(), "") << "a link has no envelope of its own";
  // A chain that ends in null reads like an empty envelope.
  JsonResponse* empty = JsonResponse::create(request, nullptr);
  EXPECT_EQ(empty->getId(), 0);
  EXPECT_TRUE(empty->getData().isNull());
}

TEST_F(Packets, MembersOfTheWrongTypeCountAsAbsent) {
  for (const char* text :
       {R"({"type":1,"id":"2","error":{"code":"3","desc":4}})", R"({"error":[1]})", "[1]", "not json"}) {
    Json::Value envelope;
    // The result is not checked because "not json" is meant to fail; the response must cope with
    // whatever the envelope then holds.
    Json::Reader().parse(text, envelope);
    engine::Retained<JsonResponse> r = adopt(new JsonResponse(envelope));
    EXPECT_EQ(r->getType(), "") << text;
    EXPECT_EQ(r->getId(), 0) << text;
    EXPECT_EQ(r->getErrCode(), 0) << text;
    EXPECT_EQ(r->getErrMsg(), "") << text;
  }
}

TEST_F(Packets, AnErrorResponseCarriesItsCodeAndText) {
  engine::Retained<JsonResponse> r = adopt(new JsonResponse(-3, "需要登录"));
  EXPECT_EQ(r->getErrCode(), -3);
  EXPECT_EQ(r->getErrMsg(), "需要登录");
  EXPECT_EQ(r->getType(), "");
}

TEST_F(Packets, TextThatIsNoEnvelopeReadsAsAbsentMembers) {
  // The type comes before the nesting that is too deep for the reader. It must still read as
  // empty, so a half-read envelope is not used.
  const std::string nestedPastTheReaderLimit = R"({"type":"CSA_Echo","data":)" + std::string(5000, '[');
  for (const std::string& text : {std::string("not json"), std::string("[1]"), nestedPastTheReaderLimit}) {
    engine::Retained<TextPacket> p(new TextPacket(text.c_str()));
    p->release();
    // Messages show the first 20 characters, which keeps thousands of brackets out of the output.
    EXPECT_EQ(p->_getType(), "") << text.substr(0, 20);
    EXPECT_EQ(p->_getId(), 0) << text.substr(0, 20);
    EXPECT_EQ(p->_getErrCode(), 0) << text.substr(0, 20);
  }
  engine::Retained<TextPacket> good(new TextPacket(R"({"type":"CSA_Echo","id":4})"));
  good->release();
  EXPECT_EQ(good->_getType(), "CSA_Echo");
  EXPECT_EQ(good->_getId(), 4);
}
