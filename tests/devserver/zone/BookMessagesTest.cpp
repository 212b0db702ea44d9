// The handbooks on the channel, and how gaining cards and pieces keeps them.
#include "devserver/Delta.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <string>

using devserver::Delta;
using devserver::PlayerState;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Takes the value without a check, so a mistake in a test's own JSON throws and fails that test at
// once.
Json::Value parse(const std::string& text) { return ZoneClient::parse(text).value(); }

// The id names the one card a role owns, while cardId names its kind. Two calls with the same id
// therefore describe one card before and after a change.
Json::Value card(int id, int proto, int rarity) {
  Json::Value c(Json::objectValue);
  c["id"] = id;
  c["cardId"] = proto;
  c["rarity"] = rarity;
  return c;
}

Json::Value piece(int id, int proto) {
  Json::Value p(Json::objectValue);
  p["id"] = id;
  p["equipId"] = proto;
  return p;
}

}  // namespace

// The books are read over the socket, which joins with the session the HTTP login gave, so the
// login has to come first.
TEST(BookMessages, BothBooksAnswerWithTheRolesBooks) {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket socket(server);
  ASSERT_FALSE(socket.init(client.session).isMember("error"));

  Json::Value heroes = socket.request("CSQ_GetHandbook", 2);
  EXPECT_FALSE(heroes.isMember("error")) << heroes.toStyledString();
  EXPECT_EQ(heroes["type"].asString(), "CSA_GetHandbook");
  const Json::Value& book = heroes["data"]["handbooks"];
  ASSERT_TRUE(book.isArray());
  ASSERT_GT(book.size(), 0u);
  for (const Json::Value& entry : book) {
    // The type is checked first because asInt() would turn a missing field into 0 and hide it.
    EXPECT_TRUE(entry["config"].isInt()) << entry.toStyledString();
    EXPECT_TRUE(entry["rarity"].isInt()) << entry.toStyledString();
  }

  Json::Value pieces = socket.request("CSQ_GetEquipbook", 3);
  EXPECT_FALSE(pieces.isMember("error")) << pieces.toStyledString();
  ASSERT_TRUE(pieces["data"]["equipbooks"].isArray());
  EXPECT_EQ(pieces["data"]["equipbooks"][0].asInt(), 400001);
  // Confirms that the server had a handler for both messages and did not merely answer.
  EXPECT_TRUE(server.log().unhandled().empty()) << server.log().text();
}

// Cards are grouped by their number without its last two digits: 500111 and 500113 both belong to
// 5001, and 500411 to 5004. The book keeps the highest rarity seen of each group, so 5001 stays at
// 2 for a rarity 1 card and rises to 3 for the advanced one.
TEST(BookMessages, GainedAndAdvancedHeroesRaiseTheirTypeOnly) {
  PlayerState state;
  state.whole["handbooks"] = parse(R"([{"config": 5001, "rarity": 2}])");
  Delta delta(state, 0);
  delta.upsert("card", card(1, 500111, 1));  // a lower rarity of a known type
  EXPECT_EQ(state.whole["handbooks"], parse(R"([{"config": 5001, "rarity": 2}])"));
  delta.upsert("card", card(1, 500113, 3));  // advanced
  delta.upsert("card", card(2, 500411, 1));  // a new type
  delta.upsert("card", card(3, 600001, 4));  // a soul is no hero
  EXPECT_EQ(state.whole["handbooks"], parse(R"([{"config": 5001, "rarity": 3}, {"config": 5004, "rarity": 1}])"));
  Json::Value reply(Json::objectValue);
  // Writes what the delta recorded into a reply. The book appears there with both entries, also
  // the one that an upsert only raised.
  delta.mergeInto(reply);
  EXPECT_EQ(reply["handbooks"], state.whole["handbooks"]) << "the book travels whole";
}

// The state starts with no book at all, so the first piece also has to create it.
TEST(BookMessages, AGainedPieceJoinsTheEquipmentBookOnce) {
  PlayerState state;
  Delta delta(state, 0);
  delta.upsert("equip", piece(1, 400003));
  delta.upsert("equip", piece(2, 400003));
  delta.upsert("equip", piece(3, 400001));
  // The pieces stand in the order they were gained, not sorted by number, and the second 400003
  // adds nothing.
  EXPECT_EQ(state.whole["equipbooks"], parse("[400003, 400001]"));
  // A new delta on the same state has no changes recorded yet, so whatever the reply holds comes
  // from the one upsert below.
  Delta unchanged(state, 0);
  unchanged.upsert("equip", piece(4, 400001));
  Json::Value reply(Json::objectValue);
  unchanged.mergeInto(reply);
  EXPECT_FALSE(reply.isMember("equipbooks")) << "a known piece leaves the book as it is";
}
