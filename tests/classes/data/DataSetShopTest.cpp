/*
 * Checks the tables behind the shop, VIP levels, rewards, daily quests and activities. Most tests
 * walk a table and resolve the ids and text keys it names, and isReward picks the table to ask
 * from the reward type. Others check that levels run without gaps and that scores and limits fit
 * the maxima in WorldParPrototype. The tables must be loaded before any of them runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/WorldParPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// A reward named by a reward type: 1 item, 4 equipment, 5 hero or NPC card, 8 skin.
testing::AssertionResult isReward(int rewardType, int id) {
  // Stays false for a type the switch doesn't know, so a new reward type fails until it gets a
  // case.
  bool ok = false;
  switch (rewardType) {
    case 1:
      ok = TableOf<ItemPrototype>::has(id);
      break;
    case 4:
      ok = TableOf<EquipPrototype>::has(id);
      break;
    case 5:
      // Hero ids start with 5 (500101 / 100000 is 5); any other id is looked up as an NPC card.
      ok = id / 100000 == 5 ? TableOf<HeroPrototype>::has(id) : TableOf<NpcPrototype>::has(id);
      break;
    case 8:
      ok = TableOf<HeroSkinPrototype>::has(id);
      break;
  }
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "reward type " << rewardType << " has no row " << id;
}

}  // namespace

using DataSetShop = LoadedDataSet;

TEST_F(DataSetShop, ShopGoodsAreRealItemsInBothPanesWithQuotasEveryVipLevelKnows) {
  std::set<int> panes;
  for (const auto& [id, goods] : TableOf<StorePrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<ItemPrototype>(goods.item)) << "shop row " << id;
    EXPECT_GE(goods.seat, 1000) << id;
    EXPECT_LE(goods.seat, 2999) << id;
    // The thousands digit of the seat is the pane: 1005 lies in pane 1, 2010 in pane 2. The bounds
    // above leave no other value.
    panes.insert(goods.seat / 1000);
    EXPECT_GT(goods.discount, 0) << id;
    // Zero means no quota. Any other group must be listed by every VIP level, or the limit for a
    // player of that level couldn't be found.
    if (goods.limitteam == 0) continue;
    for (const auto& [level, vip] : TableOf<VipPrototype>::getDBTableInstance()) {
      EXPECT_EQ(vip.saleLimit.count(goods.limitteam), 1u) << "shop row " << id << " VIP " << level;
    }
  }
  EXPECT_EQ(panes, (std::set<int>{1, 2}));
}

TEST_F(DataSetShop, VipAndRoleLevelsRunWithoutGaps) {
  int maxVip = WorldParPrototype::shared().maxviplv;
  // Starts below zero so that VIP 0 may ask for a recharge of 0 and still pass the strict
  // comparison.
  int recharge = -1;
  for (int level = 0; level <= maxVip; ++level) {
    const VipPrototype* vip = TableOf<VipPrototype>::get(level);
    ASSERT_NE(vip, nullptr) << "VIP " << level;
    EXPECT_GT(vip->recharge, recharge) << "VIP " << level;
    recharge = vip->recharge;
    EXPECT_LE(vip->fightrate, 6) << level;
  }
  // All levels from 0 to the maximum were found above, so an equal count proves there is no row
  // beyond them: a maximum of 10 needs exactly 11 rows.
  EXPECT_EQ(TableOf<VipPrototype>::size(), static_cast<std::size_t>(maxVip + 1));
  // The number of rows is taken as the highest level. If ids 1 to that number all exist, there is
  // neither a gap nor a stray id.
  int levels = static_cast<int>(TableOf<RoleExpPrototype>::size());
  for (int level = 1; level <= levels; ++level) {
    const RoleExpPrototype* row = TableOf<RoleExpPrototype>::get(level);
    ASSERT_NE(row, nullptr) << "role level " << level;
    EXPECT_GT(row->exp, 0) << level;
    EXPECT_GE(row->cardnumber, 3) << level;
  }
  EXPECT_GT(RoleExpPrototype::getCanRewardLevel(), 0);
  for (const auto& [id, site] : TableOf<HeroAuxiliaryFormationPrototype>::getDBTableInstance()) {
    EXPECT_GE(id, 21) << id;
    EXPECT_LE(id, 27) << id;
    EXPECT_LE(site.openlv, levels) << "site " << id;
    // The text key is built from the site's property, so a new property needs its own "aux_" text.
    EXPECT_TRUE(hasText("aux_" + site.property)) << "site " << id;
  }
}

TEST_F(DataSetShop, RechargeOffersIncludeTheMonthlyCardAndTheFirstPurchases) {
  for (int type : {200, 201, 202, 203, 204}) EXPECT_NE(PayPrototype::findByType(type), nullptr) << type;
  for (const auto& [id, offer] : TableOf<PayPrototype>::getDBTableInstance()) {
    EXPECT_GT(offer.coin, 0) << id;
    EXPECT_GT(offer.money, 0) << id;
    EXPECT_FALSE(offer.product_ID_IOS.empty()) << id;
    EXPECT_FALSE(offer.product_ID_google.empty()) << id;
    EXPECT_TRUE(hasText("recharge" + std::to_string(id))) << id;
  }
}

TEST_F(DataSetShop, EveryRewardListNamesRealThings) {
  for (const auto& [day, reward] : TableOf<ContinueRewardPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(isReward(reward.rewardtype, reward.rewardID)) << "login day " << day;
    EXPECT_EQ(reward.addup, day) << day;
  }
  for (const auto& [id, task] : TableOf<VipTaskPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(isReward(task.rewardtype, task.drop)) << "VIP task " << id;
    for (const char* key : {"viptaskname", "viptaskgoal", "viptaskdescription"}) {
      // The row id completes the key: task 3 needs "viptaskname3", "viptaskgoal3" and
      // "viptaskdescription3".
      EXPECT_TRUE(hasText(key + std::to_string(id))) << id;
    }
  }
  EXPECT_EQ(TableOf<LuckyRollerPrototype>::size(), 20u);  // one prize per wheel cell
  for (const auto& [id, prize] : TableOf<LuckyRollerPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(isGenericItem(prize.itemid)) << "roller prize " << id;
    EXPECT_GT(prize.itemnum, 0) << id;
  }
  for (const auto& [id, prize] : TableOf<FacebookParamsPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(isGenericItem(prize.item_id)) << "invite prize " << id;
    EXPECT_TRUE(hasText(prize.name)) << id;
    EXPECT_TRUE(hasText(prize.description)) << id;
  }
}

TEST_F(DataSetShop, DailyQuestScoresReachTheMaximumThatTheScoreRewardsUse) {
  int maxScore = WorldParPrototype::shared().maxdailyscore;
  int total = 0;
  for (const auto& [id, quest] : TableOf<DailyQuestPrototype>::getDBTableInstance()) {
    // The event type must contain a semicolon, wherever it stands in the text.
    EXPECT_NE(quest.eventtype.find(';'), std::string::npos) << id;
    EXPECT_GT(quest.maxdone, 0) << id;
    total += quest.scone;
  }
  // All quests together must yield the maximum, or a reward that asks for the full score could
  // never be reached. Quests worth 60 and 50 cover a maximum of 100.
  EXPECT_GE(total, maxScore);
  for (const auto& [id, reward] : TableOf<DailyQuestRewardPrototype>::getDBTableInstance()) {
    EXPECT_LE(reward.condition, maxScore) << id;
  }
  EXPECT_NE(DailyQuestRewardPrototype::findByCondition(0), nullptr);
}

TEST_F(DataSetShop, ActivitiesHaveReadableWindows) {
  for (int id : {1, 2, 3, 4, 101, 102}) EXPECT_TRUE(hasRow<ActivityPrototype>(id));
  for (const auto& [id, activity] : TableOf<ActivityPrototype>::getDBTableInstance()) {
    // An activity without any times passes, since only the texts it has are read.
    for (const auto& [name, text] : activity.times) EXPECT_TRUE(isDateText(text)) << id << " " << name << " " << text;
  }
}

TEST_F(DataSetShop, WorldParametersNameRealItemsAndLevelsTheTablesHave) {
  const WorldParPrototype& world = WorldParPrototype::shared();
  for (int item : {world.universalid, world.bosswaradditem, world.friendwatchitem, world.chatitem}) {
    EXPECT_TRUE(hasRow<ItemPrototype>(item));
  }
  EXPECT_GT(world.maxEnergy, 0);
  EXPECT_GT(world.energyregen, 0);
  for (int rarity = ERarity::Green; rarity <= ERarity::Golden; ++rarity) {
    auto r = static_cast<ERarity::Enum>(rarity);
    EXPECT_GT(world.calcAttrPercentage(r, "cc", 10), 0) << rarity;
    // Each rarity must allow a higher card level than the one before it. The last round compares
    // Golden with the rarity one above, so that one needs a limit too.
    EXPECT_LT(world.getCardMaxLv(r), world.getCardMaxLv(static_cast<ERarity::Enum>(rarity + 1))) << rarity;
  }
}
