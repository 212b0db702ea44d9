/*
 * Feeds small JSON rows to the sorted friend list, the shared friends model and a lineup, and
 * checks how they order, filter and number what they read, with no screen or server.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

#include "social/FriendsModel.h"
#include "social/PlayerDetailedInfo.h"
#include "social/SortFriends.h"

namespace {

// A parse failure is reported with its text but does not stop the test.
Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

}  // namespace

TEST(FriendRecords, AddingAListedPlayerAgainMovesItToItsDate) {
  SortFriends list;
  // The newest date comes first, and equal dates keep the order of adding: 2 and 3 share date 20
  // and stand at 0 and 1. Adding 1 again with date 30 replaces its row and moves it to the front,
  // so the size stays 3.
  list.add(parse(R"({"player_id": 1, "mdate": 10, "name": "a"})"));
  list.add(parse(R"({"player_id": 2, "mdate": 20, "name": "b"})"));
  list.add(parse(R"({"player_id": 3, "mdate": 20, "name": "c"})"));
  EXPECT_EQ(list.getPosition(list.getById(2)), 0);
  EXPECT_EQ(list.getPosition(list.getById(3)), 1);
  list.add(parse(R"({"player_id": 1, "mdate": 30, "name": "a2"})"));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.getPosition(list.getById(1)), 0);
  EXPECT_EQ(list.getById(1)->name, "a2");
  EXPECT_EQ(list.getById(9), nullptr);
}

TEST(FriendRecords, OnlyMutualRowsAreFriends) {
  // Status 3 alone counts as a friend; a row without a status does not. Status 2 lands in list 1.
  FriendsModel::share()->reset(parse(R"([{"player_id": 5, "status": 3}, {"player_id": 6, "status": 2},
                                           {"player_id": 7}, {"player_id": 8, "status": 1}])"));
  EXPECT_TRUE(FriendsModel::share()->friends().getById(5));
  EXPECT_FALSE(FriendsModel::share()->friends().getById(6));
  EXPECT_TRUE(FriendsModel::share()->getList(1).getById(6));
  EXPECT_EQ(FriendsModel::share()->friends().size(), 1u);
}

TEST(FriendRecords, ALineupSkipsRaritiesAboveFourAndKeepsTheGapInItsIds) {
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(parse(R"({"cards": [
    {"rarity": 5, "config_id": 500111, "equips": [{"config_id": 400001}]},
    {"rarity": 3, "config_id": 500211, "level": 9, "fight_pos": 2, "hp": 900, "as": 1.5, "skin_id": 800202,
     "fate": "1,2", "equips": [{"config_id": 400002, "level": 4, "pos": 3, "pro": {"fa_AD": 12.5}}]}]})"));
  ASSERT_EQ(lineup.getCards().size(), 1u);
  const Card& card = lineup.getCards()[0];
  // The skipped first card still uses up id 1, while its equipment uses none: the kept piece has
  // id 1 and points to card 2.
  EXPECT_EQ(card.id, 2);
  EXPECT_EQ(card.cardId, 500211);
  EXPECT_EQ(card.fightPos, 2);
  EXPECT_EQ(card.hp, 900);
  EXPECT_DOUBLE_EQ(card.as, 1.5);
  EXPECT_EQ(card.getSkinID(), 800202);
  EXPECT_EQ(card.fate, "1,2");
  ASSERT_EQ(lineup.getEquipList().size(), 1u);
  const Equip& piece = lineup.getEquipList().front();
  EXPECT_EQ(piece.id, 1);
  EXPECT_EQ(piece.cardId, 2);
  EXPECT_EQ(piece.equipPos, 3);
  // JSON without a "cards" member leaves the loaded lineup as it was.
  lineup.loadFromJson(parse(R"({"other": 1})"));
  EXPECT_EQ(lineup.getCards().size(), 1u);
}
