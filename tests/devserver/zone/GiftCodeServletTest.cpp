// "GiftCodeServlet" on the demo world's codes: once per role, refusals with their text, and the code's bounds.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

struct GiftCodeServlet : ::testing::Test {
  // A fatal failure in SetUp keeps the test body from running, so no code is ever redeemed without
  // a session.
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }
  // The body as the client sends it: the code written as a JSON string.
  Json::Value redeem(const std::string& code, ZoneClient& who) {
    // The JSON writer escapes quotes and backslashes, so a test can pass the code exactly as it is
    // meant to be read. The empty indentation keeps the body on one line.
    Json::Value request(Json::objectValue);
    request["code"] = code;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return who.post("GiftCodeServlet", "data=" + Json::writeString(writer, request));
  }
  Json::Value redeem(const std::string& code) { return redeem(code, client); }

  // Members are built in the order they are declared, so the server has to stand before the client
  // that connects to it.
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(GiftCodeServlet, ACodeGivesItsRewardOncePerRole) {
  Json::Value first = redeem("VALEMOOR2024");
  ASSERT_EQ(ZoneClient::code(first), 0) << first.toStyledString();
  EXPECT_EQ(first["drop"]["gold"].asInt(), 2000);
  EXPECT_EQ(first["drop"]["coin"].asInt(), 20);
  EXPECT_TRUE(first["role"].isMember("coin"));
  Json::Value again = redeem("VALEMOOR2024");
  EXPECT_EQ(ZoneClient::code(again), 11);
  EXPECT_FALSE(again["errorCode"]["desc"].asString().empty());
  EXPECT_FALSE(again.isMember("drop"));

  // The second login uses the same server and the same code, so only the role differs from the
  // refused attempt above.
  ZoneClient other(server);
  ASSERT_EQ(ZoneClient::code(other.login("demo", "demo-token")), 0);
  EXPECT_EQ(ZoneClient::code(redeem("VALEMOOR2024", other)), 0) << "another role may use it";
}

TEST_F(GiftCodeServlet, QuotesAndBackslashesAreCodesLikeAnyOther) {
  Json::Value quoted = redeem("SAY\"HELLO\"");
  ASSERT_EQ(ZoneClient::code(quoted), 0) << quoted.toStyledString();
  EXPECT_EQ(quoted["drop"]["gold"].asInt(), 500);
  EXPECT_EQ(ZoneClient::code(redeem("BACK\\SLASH")), 0);
}

TEST_F(GiftCodeServlet, UnknownEmptyAndMalformedCodesAreRefused) {
  // A well-formed string that matches no code gives 10, even when it is empty. A number, a missing
  // field, 129 characters or bytes that aren't valid UTF-8 give 1.
  struct Case {
    std::string body;
    int code;
  } cases[] = {
      {R"(data={"code":"NO-SUCH-CODE"})", 10},
      {R"(data={"code":""})", 10},
      {R"(data={"code":12})", 1},
      {R"(data={})", 1},
      {"data={\"code\":\"" + std::string(129, 'A') + "\"}", 1},
      {"data={\"code\":\"\xff\xfe\"}", 1},
  };
  for (const Case& c : cases) {
    Json::Value reply = client.post("GiftCodeServlet", c.body);
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.body;
    EXPECT_FALSE(reply.isMember("drop")) << c.body;
  }
  // This is the other side of the bound tested above: 128 characters get as far as the lookup and
  // fail there with 10, while 129 give 1.
  EXPECT_EQ(ZoneClient::code(redeem(std::string(128, 'A'))), 10) << "128 characters are read as a code";
  std::string wide;
  // The text is 384 bytes long and still gets 10. One more letter makes 129 characters and turns
  // the answer into 1.
  for (int i = 0; i < 128; ++i) wide += "\xe7\xa4\xbc";  // 128 characters of three bytes each
  EXPECT_EQ(ZoneClient::code(redeem(wide)), 10) << "characters, not bytes, are counted";
  EXPECT_EQ(ZoneClient::code(redeem(wide + "A")), 1);
}
