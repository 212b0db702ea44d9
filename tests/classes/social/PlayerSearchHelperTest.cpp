// The paged player search: the request a key makes, the window over the results, and its end.
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

#include "data/User.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "social/PlayerDetailedInfo.h"
#include "social/PlayerSearchHelper.h"

namespace {

// The "data" a request of the key asks for (its members as compact text).
std::string askedFor(const std::string& key) {
  PlayerSearchHelper* search = PlayerSearchHelper::share();
  // The helper is shared by the whole process, and setting the key starts a new search. Without it
  // the request would carry the offset of an earlier one.
  search->setSearchKey(key);
  JsonRequest* request = search->createSearchRequest();
  EXPECT_TRUE(request);
  // EXPECT_TRUE records a failure but goes on, so this check keeps a null request from being
  // dereferenced.
  if (!request) return "";
  return request->_toString();
}

// An answer of n players with ids from first.
JsonResponse* answer(int n, int first) {
  Json::Value envelope(Json::objectValue);
  envelope["type"] = "CSA_SearchPlayer";
  envelope["data"]["players"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < n; ++i) {
    Json::Value row(Json::objectValue);
    row["player_id"] = first + i;
    row["mdate"] = 1000 - (first + i);  // the results keep the order they came in
    envelope["data"]["players"].append(row);
  }
  auto* response = new JsonResponse(envelope);
  response->autorelease();
  return response;
}

}  // namespace

TEST(PlayerSearch, TheKeyMakesANameOrALevelSearch) {
  User::Self()->level = 17;
  // An empty key searches by the player's own level, 17. "lv" in any case with something after it
  // is a level search, and 0 stands in when no number follows; "lv" alone is a name.
  struct Case {
    const char* key;
    const char* data;
  } cases[] = {
      {"", R"("data":{"count":5,"level":17})"},     {"lv", R"("data":{"count":5,"name":"lv"})"},
      {"Lv30", R"("data":{"count":5,"level":30})"}, {"lV30", R"("data":{"count":5,"level":30})"},
      {"lvx", R"("data":{"count":5,"level":0})"},   {"Ardan", R"("data":{"count":5,"name":"Ardan"})"},
      {"LVa", R"("data":{"count":5,"level":0})"},
  };
  for (const Case& c : cases) {
    std::string text = askedFor(c.key);
    // Each expected text ends with the closing brace of "data", so an extra member after the last
    // one would fail the match as well.
    EXPECT_NE(text.find(c.data), std::string::npos) << c.key << ": " << text;
    EXPECT_NE(text.find(R"("type":"CSQ_SearchPlayer")"), std::string::npos);
    EXPECT_EQ(text.find("offset"), std::string::npos) << "no offset on the first page";
  }
}

TEST(PlayerSearch, AFullPageAsksForTheNextAndAShortOneWalksTheHeldResults) {
  PlayerSearchHelper* search = PlayerSearchHelper::share();
  search->setSearchKey("a");
  ASSERT_TRUE(search->createSearchRequest());
  // Five players fill the page of five that the request asked for, so the server may hold more.
  // The two of the next answer fall short and end the paging.
  EXPECT_EQ(search->setSearchResponse(answer(5, 1)), 5);
  EXPECT_TRUE(search->moreOnServer());
  JsonRequest* next = search->createSearchRequest();
  ASSERT_TRUE(next);
  EXPECT_NE(next->_toString().find(R"("offset":5)"), std::string::npos);
  EXPECT_EQ(search->setSearchResponse(answer(2, 6)), 2);
  EXPECT_FALSE(search->moreOnServer());
  // Seven players are held, but the window still shows five.
  EXPECT_EQ(search->sizeOfSearchPlayers(), 5);
  EXPECT_EQ(search->getSearchPlayerByIndex(0)->playerId, 6) << "the window at 5";
  // Ids 1 to 7 sit at positions 0 to 6. The window starts at 5, so index 2 means position 7, and 7
  // mod 7 = 0 gives id 1.
  EXPECT_EQ(search->getSearchPlayerByIndex(2)->playerId, 1) << "wrapping over the seven held";
  // With nothing left to ask for, the call returns null but still moves the window on by five,
  // from 5 to 10. The two checks below depend on that step.
  EXPECT_EQ(search->createSearchRequest(), nullptr);
  EXPECT_EQ(search->currentOffset(), 10);
  EXPECT_EQ(search->getSearchPlayerByIndex(0)->playerId, 4) << "10 mod 7 = 3";
}

TEST(PlayerSearch, NoResultsGiveNoPlayerAndAnAnswerWithoutPlayersEndsTheSearch) {
  PlayerSearchHelper* search = PlayerSearchHelper::share();
  search->setSearchKey("nobody");
  // No answer has come yet, so there are no held results for the index to wrap over, and the
  // lookup must give null.
  EXPECT_EQ(search->getSearchPlayerByIndex(0), nullptr);
  Json::Value envelope(Json::objectValue);
  envelope["data"] = Json::Value(Json::objectValue);
  auto* empty = new JsonResponse(envelope);
  empty->autorelease();
  EXPECT_EQ(search->setSearchResponse(empty), 0);
  EXPECT_FALSE(search->moreOnServer());
  EXPECT_EQ(search->sizeOfSearchPlayers(), 0);
  EXPECT_EQ(search->getSearchPlayerByIndex(3), nullptr);
}

TEST(PlayerSearch, ALineupLookupOfAnUnknownUidLeavesTheCardAlone) {
  PlayerDetailedInfo lineup;
  lineup.loadFromString(R"({"cards": [{"rarity": 2, "config_id": 500112, "level": 3, "fight_pos": 1,
                             "equips": [{"config_id": 400001, "pos": 1}]}]})");
  Card card;
  // A level that differs from the lineup's 3 shows whether a failed lookup wrote to the card.
  card.level = 42;
  EXPECT_FALSE(lineup.getCardByUID(9, card));
  EXPECT_EQ(card.level, 42);
  // The JSON names no uid, yet the card is found under 1, and its piece of equipment points back
  // to it through cardId.
  ASSERT_TRUE(lineup.getCardByUID(1, card));
  EXPECT_EQ(card.level, 3);
  Equip piece;
  EXPECT_TRUE(lineup.getEquipByUID(1, piece));
  EXPECT_EQ(piece.cardId, 1);
  lineup.loadFromString("not json");
  EXPECT_EQ(lineup.getCards().size(), 1u) << "a text that does not parse changes nothing";
}
