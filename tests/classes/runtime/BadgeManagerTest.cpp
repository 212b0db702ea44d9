/*
 * Sends item, purchase and card events over the shared event bus and reads the badge counts that
 * BadgeManager keeps from them. The fixture first puts four item rows with different show types
 * into the table and registers the manager as a listener, because events reach it only through the
 * bus. Counts can also be set and raised directly, and each badge type keeps its own.
 */
#include "runtime/BadgeManager.h"

#include <gtest/gtest.h>

#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "runtime/GameEventManager.h"

namespace {

// The table must hold a row before an event names its id, since the show type decides whether the
// bag counts the item.
void addItem(int id, int showtype) {
  ItemPrototype row;
  row.itemName = "Item_" + std::to_string(id);
  row.showtype = showtype;
  // The row keeps its id in the base.
  DBTableBase<ItemPrototype, int>::addData(id, row);
}

struct BadgeManagerTest : ::testing::Test {
  void SetUp() override {
    // Show types 0 and 2 count for the bag, 1 and 4 do not.
    addItem(100001, 0);
    addItem(100002, 2);
    addItem(100003, 1);
    addItem(100004, 4);
    GameEventManager::shared()->addListenner(BadgeManager::shared());
  }
  BadgeManager& badges = *BadgeManager::shared();
};

}  // namespace

TEST_F(BadgeManagerTest, EachGainedOrBoughtItemRaisesTheBagByOne) {
  GameEventManager& bus = *GameEventManager::shared();
  // Five pieces still raise the bag by one, because the event counts and not the amount. With one
  // more gain and a purchase of three pieces the bag reaches 3, not 9.
  bus.onGetItem(100001, 5, "Notice");
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::Bag), 1);
  bus.onGetItem(100002, 1, "Notice");
  bus.onBuyItem(100001, 3, 90, 2);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::Bag), 3);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::DailyQuest), 0);
}

TEST_F(BadgeManagerTest, HiddenShowTypesAndNonItemsLeaveTheBag) {
  GameEventManager& bus = *GameEventManager::shared();
  bus.onGetItem(100003, 1, "Notice");
  bus.onBuyItem(100004, 1, 10, 1);
  // The fixture adds no row for this id or the next, so neither may count.
  bus.onGetItem(501201, 1, "Notice");
  bus.onGetItem(999997, 1, "Notice");
  // The id belongs to a counted item, but the event is about a card, so the bag must stay at 0.
  bus.onGetCard(100001, 1, "Notice");
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::Bag), 0);
}

TEST_F(BadgeManagerTest, CountsAreSetAndCleared) {
  badges.setBadgeNum(EBadgeType::DailyQuest, 1);
  badges.increaseBadge(EBadgeType::Bag);
  badges.increaseBadge(EBadgeType::Bag);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::Bag), 2);
  badges.setBadgeNum(EBadgeType::Bag, 0);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::Bag), 0);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::DailyQuest), 1);
  // A negative count is kept as given and not raised to zero.
  badges.setBadgeNum(EBadgeType::DailyQuest, -1);
  EXPECT_EQ(badges.getBadgeNum(EBadgeType::DailyQuest), -1);
}
