/*
 * Pins down how the platform messages are built from JSON and written back. Text is parsed into a
 * JSON value, a message's parseJson turns that into a typed object, and toJson gives the value to
 * compare with. The first test goes through the codec's registry of prototypes instead, which has
 * to be filled by init before find can answer. Together the tests fix the tolerance rules: unset
 * members are left out, odd input is kept or skipped, and lists keep their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/tolvask/common/platform/PlatformGameMessages.h"
#include "libs/tolvask/common/platform/PlatformOrderMessages.h"
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/platform/PlatformUserMessages.h"
#include "libs/tolvask/common/support/JSONCodec.h"

using namespace tolvask;

namespace {

Json::Value parsed(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(JSONObject::parseObject(text, &v)) << text;
  return v;
}

// Has to list the same 30 names the codec holds: the test below checks the codec's size and then
// looks each name up, so a newly registered message needs an entry here and a higher count there.
const char* const kTypeNames[] = {"PlatGame",
                                  "PlatClusterServer",
                                  "PlatClusterResource",
                                  "PlatClusterProduct",
                                  "CSQ_PlatGameList",
                                  "CSA_PlatGameList",
                                  "CSQ_PlatGameRoute",
                                  "CSA_PlatGameRoute",
                                  "CSQ_PlatGameData",
                                  "CSA_PlatGameData",
                                  "CSQ_PlatGameServer",
                                  "CSA_PlatGameServer",
                                  "CSQ_PlatGameProduct",
                                  "CSA_PlatGameProduct",
                                  "CSQ_PlatUserRegister",
                                  "CSA_PlatUserRegister",
                                  "CSQ_PlatUserLogin",
                                  "CSA_PlatUserLogin",
                                  "CSQ_PlatUserForgetPwd",
                                  "CSA_PlatUserForgetPwd",
                                  "CSQ_PlatUserPasswd",
                                  "CSA_PlatUserPasswd",
                                  "CSQ_PlatUserBind",
                                  "CSA_PlatUserBind",
                                  "CSQ_PlatOrderCreate",
                                  "CSA_PlatOrderCreate",
                                  "CSQ_PlatOrderPay",
                                  "CSA_PlatOrderPay",
                                  "CSQ_PlatOrderCancel",
                                  "CSA_PlatOrderCancel"};

}  // namespace

TEST(PlatformMessages, CodecHoldsEveryClassUnderItsBareNameOnceEvenAfterASecondInit) {
  platform_packets_codec::init();
  // The repeated call must leave the count at 30 instead of registering a second set.
  platform_packets_codec::init();
  EXPECT_EQ(JSONCodec::size(), 30u);
  for (const char* name : kTypeNames) {
    const JSONObject* prototype = JSONCodec::find(name);
    ASSERT_NE(prototype, nullptr) << name;
    EXPECT_EQ(prototype->GetTypeName(), name);
    // An empty object is enough to build an instance, whereas the null value tried further down
    // yields no object.
    std::unique_ptr<JSONObject> built(prototype->build(Json::Value(Json::objectValue)));
    ASSERT_NE(built, nullptr) << name;
    EXPECT_EQ(built->GetTypeName(), name);
    EXPECT_EQ(prototype->build(Json::Value()), nullptr) << name;
  }
  EXPECT_EQ(JSONObject().GetTypeName(), "JSONObject");
}

TEST(PlatformMessages, ResourceListDecodesInOrderAndIsEmptyWhenMissing) {
  std::unique_ptr<CSA_PlatGameData> none(CSA_PlatGameData::parseJson(parsed(R"({"cluster_id":1})")));
  EXPECT_TRUE(none->f_res_list.empty());
  std::unique_ptr<CSA_PlatGameData> three(
      CSA_PlatGameData::parseJson(parsed(R"({"res_list":[{"path":"/a"},{"path":"/b"},{"path":"/c","size":3}]})")));
  ASSERT_EQ(three->f_res_list.size(), 3u);
  EXPECT_EQ(three->f_res_list[0]->f_path.asString(), "/a");
  EXPECT_EQ(three->f_res_list[2]->f_path.asString(), "/c");
  EXPECT_EQ(three->f_res_list[2]->f_size.asInt(), 3);
  // A null element keeps its place as a null pointer, so the list has two entries and later
  // indexes do not shift. Code walking the list has to check each entry before using it.
  std::unique_ptr<CSA_PlatGameData> withNull(CSA_PlatGameData::parseJson(parsed(R"({"res_list":[null,{}]})")));
  ASSERT_EQ(withNull->f_res_list.size(), 2u);
  EXPECT_EQ(withNull->f_res_list[0], nullptr);
  // A single object where an array is expected is not wrapped into a list of one; the list stays
  // empty.
  std::unique_ptr<CSA_PlatGameData> notArray(CSA_PlatGameData::parseJson(parsed(R"({"res_list":{"path":"/a"}})")));
  EXPECT_TRUE(notArray->f_res_list.empty());
}

TEST(PlatformMessages, ClearEmptiesAList) {
  std::unique_ptr<CSA_PlatGameList> list(CSA_PlatGameList::parseJson(parsed(R"({"games":[{"game_id":1},{}]})")));
  ASSERT_EQ(list->f_games.size(), 2u);
  list->clear_f_games();
  EXPECT_TRUE(list->f_games.empty());
  // An emptied list leaves its key out of the JSON altogether; it is not written as an empty
  // array.
  EXPECT_FALSE(list->toJson().isMember("games"));
}

TEST(PlatformMessages, OnlySetMembersAreEncoded) {
  CSQ_PlatUserForgetPwd forget;
  forget.f_email = "a@b.c";
  EXPECT_EQ(forget.toJson(), parsed(R"({"email":"a@b.c"})"));
  CSQ_PlatUserLogin login;
  // A message with nothing set encodes to an empty object, not to a JSON null, and the comparison
  // tells the two apart.
  EXPECT_EQ(login.toJson(), Json::Value(Json::objectValue));
  login.f_pub_key = {"p1", "p2"};
  login.set_f_game_id(1001);
  // An empty string counts as set and is sent. To leave a member out, it must stay null.
  login.f_password = "";
  EXPECT_EQ(login.toJson(), parsed(R"({"pub_key":["p1","p2"],"game_id":1001,"password":""})"));
}

TEST(PlatformMessages, DecodeKeepsTheTypeThatArrivedAndSkipsWrongListElements) {
  // Scalars and typed lists behave differently. The server_id "5" stays a string without
  // conversion, while the integer list drops "8" and 9.5 and closes up to 7 and 10.
  std::unique_ptr<CSA_PlatGameServer> servers(CSA_PlatGameServer::parseJson(
      parsed(R"({"servers":[{"server_id":"5","name":3}],"login_servers":[7,"8",9.5,10]})")));
  ASSERT_EQ(servers->f_servers.size(), 1u);
  EXPECT_TRUE(servers->f_servers[0]->f_server_id.isString());
  EXPECT_EQ(servers->f_login_servers, (std::vector<int>{7, 10}));
  std::unique_ptr<CSQ_PlatUserRegister> reg(CSQ_PlatUserRegister::parseJson(parsed(R"({"pub_key":["a",1,"b"]})")));
  EXPECT_EQ(reg->f_pub_key, (std::vector<std::string>{"a", "b"}));
}

TEST(PlatformMessages, DecodingSomethingOtherThanAnObjectLeavesEveryMemberNull) {
  // The number 5 still gives an object, with its members null, so the caller gets something to
  // inspect and not a null pointer.
  std::unique_ptr<CSA_PlatUserLogin> login(CSA_PlatUserLogin::parseJson(Json::Value(5)));
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->f_secret.isNull());
  EXPECT_EQ(login->toJson(), Json::Value(Json::objectValue));
}

TEST(PlatformMessages, RoundTripOfEveryKeyOfTheSignedRequests) {
  // The keys cover integers, strings and a fraction (6.5), so a member that is misspelt, dropped
  // or converted on either the way in or the way out makes the comparison fail.
  const char* text =
      R"({"date":1,"sign":"s","game_id":1001,"uin":"u","token":"t","cluster_id":2,"server_id":3,"channel":"c",)"
      R"("product_id":4,"quantity":5,"price":6.5,"attach":"a"})";
  std::unique_ptr<CSQ_PlatOrderCreate> order(CSQ_PlatOrderCreate::parseJson(parsed(text)));
  EXPECT_EQ(order->toJson(), parsed(text));
  const char* bind = R"({"date":1,"sign":"s","game_id":1001,"uin":"u","token":"t","email":"e","password":"p"})";
  std::unique_ptr<CSQ_PlatUserBind> b(CSQ_PlatUserBind::parseJson(parsed(bind)));
  EXPECT_EQ(b->toJson(), parsed(bind));
}
