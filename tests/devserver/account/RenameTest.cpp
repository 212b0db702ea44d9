// The rename at "UseItemServlet": the decoded form's name becomes the role's, one ticket is spent.
#include "devserver/WorldBuilder.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cctype>
#include <memory>
#include <string>

using devserver::PlayerState;
using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Makes the state of one player for the builder. With no tickets "item" is still there as an empty
// array. The stack's own id is 5, while 100094 is the item id that a rename request names.
Json::Value player(const std::string& name, int tickets) {
  Json::Value p;
  p["zone"] = 1;
  p["role"]["roleName"] = name;
  p["role"]["level"] = 3;
  p["item"] = Json::Value(Json::arrayValue);
  if (tickets > 0) {
    Json::Value stack;
    stack["id"] = 5;
    stack["itemId"] = 100094;
    stack["itemNum"] = tickets;
    p["item"].append(stack);
  }
  return p;
}

// A form body as the client sends it: "data=" and the JSON text's bytes, encoded as a form value.
std::string formOf(const std::string& json) {
  std::string encoded;
  static const char kHex[] = "0123456789ABCDEF";
  // The unsigned type matters for bytes from 0x80 up: isalnum must not get a negative value, and
  // the shift below must give an index from 0 to 15. The byte 0xE5 gives 14 and 5, so "%E5".
  for (unsigned char c : json) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return "data=" + encoded;
}

std::string body(const Json::Value& data) {
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  w["emitUTF8"] = true;
  return formOf(Json::writeString(w, data));
}

Json::Value rename(const std::string& name) {
  Json::Value d;
  d["id"] = 100094;
  d["num"] = 1;
  d["userName"] = name;
  return d;
}

// The constructor only fills the builder, and start() makes the server from it and logs in. A test
// that needs other data changes the builder before it calls start().
struct Rename : testing::Test {
  Rename() {
    builder.channelAccount("renamer", "t", "renamer").channelAccount("other", "t", "other");
    builder.player("renamer", player("Old", 2)).player("other", player("Taken", 0));
  }
  void start() {
    server = std::make_unique<LoopbackServer>(LoopbackServer::builderOptions(builder));
    client = std::make_unique<ZoneClient>(*server);
    // A temporary client logs in the second account, whose role has the name "Taken" that one of
    // the cases asks for.
    ZoneClient(*server).login("other", "t");
    client->login("renamer", "t");
    ASSERT_FALSE(client->session.empty());
  }
  Json::Value roleOf(std::int64_t role) {
    // The lambda returns by value, so the caller reads a copy and not the world's own role after
    // run() is over.
    return server->server().run([role](World& w) { return w.player(role)->role; });
  }
  int tickets() {
    std::int64_t role = client->role;
    return server->server().run([role](World& w) {
      // The stacks are searched by itemId because their key is not the item id. When the last
      // ticket is spent no stack matches, and the count is 0.
      for (const auto& [id, stack] : w.player(role)->keyed["item"])
        if (stack["itemId"].asInt() == 100094) return stack["itemNum"].asInt();
      return 0;
    });
  }

  devserver::WorldBuilder builder;
  std::unique_ptr<LoopbackServer> server;
  std::unique_ptr<ZoneClient> client;
};

}  // namespace

// Follows both tickets: the first rename leaves a stack of 1, reported with modifyType 1, the
// second empties the stack, reported with modifyType 2, and the third is refused with code 4 and
// leaves the name as it was.
TEST_F(Rename, TheNameBecomesTheRolesAndOneTicketIsSpent) {
  start();
  Json::Value reply = client->post("UseItemServlet", body(rename("Ardan")));
  EXPECT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["role"]["roleName"].asString(), "Ardan");
  ASSERT_EQ(reply["item"].size(), 1u);
  EXPECT_EQ(reply["item"][0]["modifyType"].asInt(), 1);
  EXPECT_EQ(reply["item"][0]["itemNum"].asInt(), 1);
  EXPECT_EQ(roleOf(client->role)["roleName"].asString(), "Ardan");
  EXPECT_EQ(tickets(), 1);

  Json::Value last = client->post("UseItemServlet", body(rename("Ardan2")));
  EXPECT_EQ(ZoneClient::code(last), 0);
  ASSERT_EQ(last["item"].size(), 1u);
  EXPECT_EQ(last["item"][0]["modifyType"].asInt(), 2) << "the last ticket leaves the bag";
  EXPECT_EQ(ZoneClient::code(client->post("UseItemServlet", body(rename("Ardan3")))), 4);
  EXPECT_EQ(roleOf(client->role)["roleName"].asString(), "Ardan2");
}

TEST_F(Rename, NamesOutsideTwoToEightCharactersOrTakenAreCodeTen) {
  start();
  struct Case {
    const char* name;
    int code;
  };
  // The limits count characters, not bytes: the eight Chinese characters take 24 bytes and pass,
  // while nine are refused. The two accepted names use up both tickets, so a refusal that spent
  // one would make a later good name fail with code 4.
  const Case cases[] = {{"A", 10},     {"", 10},  {"ABCDEFGHI", 10},      {"九个汉字九个汉字九", 10},
                        {"Taken", 10}, {"AB", 0}, {"八个汉字八个汉字", 0}};
  for (const Case& c : cases) {
    Json::Value reply = client->post("UseItemServlet", body(rename(c.name)));
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.name;
    if (c.code != 0) {
      EXPECT_FALSE(reply["role"].isMember("roleName")) << c.name;
    }
  }
  EXPECT_EQ(roleOf(client->role)["roleName"].asString(), "八个汉字八个汉字");
}

TEST_F(Rename, WithoutATicketItIsCodeFour) {
  // Has to come before start(), which builds the server from what the builder holds at that
  // moment.
  builder.player("renamer", player("Old", 0));
  start();
  EXPECT_EQ(ZoneClient::code(client->post("UseItemServlet", body(rename("Ardan")))), 4);
  EXPECT_EQ(roleOf(client->role)["roleName"].asString(), "Old");
}

TEST_F(Rename, TheDecodedBodyKeepsQuotesBackslashesAndFormCharacters) {
  start();
  // Seven characters, so the length is allowed. The quote and backslash need JSON escapes, and &,
  // + and % have a meaning of their own in a form, so the name survives only if both layers are
  // undone in the right order.
  const std::string name = "R&D+\"\\%";
  Json::Value reply = client->post("UseItemServlet", body(rename(name)));
  EXPECT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(roleOf(client->role)["roleName"].asString(), name);
}

TEST_F(Rename, BadRequestsAreCodeOne) {
  start();
  // Each request differs from a good one in a single field, so the refusal can be put down to that
  // field.
  Json::Value wrongId = rename("Ardan");
  wrongId["id"] = 100001;
  Json::Value twoTickets = rename("Ardan");
  twoTickets["num"] = 2;
  Json::Value nameNotText = rename("Ardan");
  nameNotText["userName"] = 7;
  for (const Json::Value& d : {wrongId, twoTickets, nameNotText})
    EXPECT_EQ(ZoneClient::code(client->post("UseItemServlet", body(d))), 1) << d.toStyledString();
  // The name here is the two bytes FF and FE, which never occur in UTF-8. The body is written out
  // by hand so that no JSON writer touches them.
  const std::string notUtf8 = "data=%7B%22id%22%3A100094%2C%22num%22%3A1%2C%22userName%22%3A%22%FF%FE%22%7D";
  EXPECT_EQ(ZoneClient::code(client->post("UseItemServlet", notUtf8)), 1) << "not UTF-8";
  EXPECT_EQ(tickets(), 2);
}

TEST_F(Rename, NamesThatAreNotStrictUtf8TextAreCodeOne) {
  start();
  struct Case {
    const char* what;
    std::string name;  // the bytes between the JSON quotes
    int code;
  };
  // The refused names break different rules: C0 AF spells U+002F in two bytes where one is enough,
  // ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last code
  // point. The accepted ones stand at the end, where they also show that the refusals before them
  // left both tickets.
  const Case cases[] = {
      {"overlong slash", "Ab\xC0\xAF", 1},
      {"overlong three-byte", "Ab\xE0\x80\xAF", 1},
      {"overlong four-byte", "Ab\xF0\x80\x80\xAF", 1},
      {"encoded surrogate", "Ab\xED\xA0\x80", 1},
      {"escaped lone surrogate", "Ab\\ud800", 1},
      {"past U+10FFFF", "Ab\xF4\x90\x80\x80", 1},
      {"five-byte lead", "Ab\xF8\x88\x80\x80\x80", 1},
      {"cut short", "Ab\xE5\xAE", 1},
      {"escaped NUL", "Ab\\u0000", 1},
      {"escaped surrogate pair", "Ab\\ud83d\\ude00", 0},
      {"U+10FFFF", "Ab\xF4\x8F\xBF\xBF", 0},
  };
  int spent = 0;
  for (const Case& c : cases) {
    std::string json = "{\"id\":100094,\"num\":1,\"userName\":\"" + c.name + "\"}";
    Json::Value reply = client->post("UseItemServlet", formOf(json));
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.what;
    EXPECT_EQ(reply["role"].isMember("roleName"), c.code == 0) << c.what;
    spent += c.code == 0;
  }
  // Two names are accepted, so 2 - 2 = 0 tickets are left.
  EXPECT_EQ(tickets(), 2 - spent) << "a refused name spends no ticket";
}

TEST_F(Rename, WithoutTheSessionItIsCodeFive) {
  start();
  // Name and ticket are both good here, so the replaced session is the only reason for the
  // refusal.
  client->session = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(ZoneClient::code(client->post("UseItemServlet", body(rename("Ardan")))), 5);
}
