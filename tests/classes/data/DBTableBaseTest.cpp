/*
 * Pins down the contract of the static row table: a map ordered by id, a key list in order of
 * insertion, and the rule that the first row of an id stays. The table belongs to the type, not to
 * an object, so all the tests here share one, and their exact sizes hold only if each starts with
 * it empty. Later tests cover the two ways of emptying it, one of which keeps entries for a
 * refill. A last helper, the singleton, is checked for giving one lasting instance.
 */
#include "data/DBTableBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Singleton.h"

namespace {

struct Row {
  std::string name;
};

using Table = DBTableBase<Row, int>;

std::vector<int> mapOrder() {
  std::vector<int> ids;
  for (auto it = Table::begin(); it != Table::end(); ++it) ids.push_back(it->first);
  return ids;
}

// The braces hold two iterators, not ints, so the vector's range constructor copies the whole key
// list.
std::vector<int> keyOrder() { return {Table::getKeyList().begin(), Table::getKeyList().end()}; }

}  // namespace

TEST(DBTableBase, MapIteratesByIdAndKeyListKeepsFileOrder) {
  Table::addData(30, {"thirty"});
  Table::addData(10, {"ten"});
  Table::addData(20, {"twenty"});
  EXPECT_EQ(mapOrder(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(keyOrder(), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(Table::size(), 3u);
  EXPECT_EQ(Table::getDBTableInstance().size(), 3u);
}

TEST(DBTableBase, FirstRowOfAnIdWins) {
  Table::addData(5, {"first"});
  Table::addData(7, {"other"});
  // Neither the row nor a second key 5 may be stored, or the key list would hold more ids than the
  // map.
  Table::addData(5, {"second"});
  EXPECT_EQ(Table::size(), 2u);
  EXPECT_EQ(Table::findByID(5)->name, "first");
  EXPECT_EQ(keyOrder(), (std::vector<int>{5, 7}));
}

TEST(DBTableBase, CopiedAndMovedRowsAreStoredAlikeAndARefusedRowIsLeftAsItWas) {
  const Row copied{"copied"};
  Table::addData(1, copied);
  Row moved{"moved"};
  Table::addData(2, std::move(moved));
  Row refused{"refused"};
  // Id 1 is taken, so the rvalue must be turned down before anything is moved out of it; the
  // caller still owns a usable row.
  Table::addData(1, std::move(refused));
  EXPECT_EQ(Table::findByID(1)->name, "copied");
  EXPECT_EQ(Table::findByID(2)->name, "moved");
  EXPECT_EQ(refused.name, "refused");  // not moved from
  EXPECT_EQ(keyOrder(), (std::vector<int>{1, 2}));
}

TEST(DBTableBase, LookUpOfAMissingIdGivesNullAndInsertsNothing) {
  Table::addData(1, {"one"});
  EXPECT_EQ(Table::findByID(2), nullptr);
  EXPECT_EQ(Table::get(2), nullptr);
  EXPECT_FALSE(Table::has(2));
  // Counted after the look-ups, since a look-up in the manner of a map's operator[] would have
  // added an empty row for id 2.
  EXPECT_EQ(Table::size(), 1u);
  EXPECT_EQ(Table::getKeyList().size(), 1u);
}

TEST(DBTableBase, LookUpsGiveTheStoredRowWhichStaysPutAsRowsAreAdded) {
  Table::addData(1, {"one"});
  Row* stored = Table::get(1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored, Table::findByID(1));
  stored->name = "completed";
  // Adds 198 more rows so that a container which moves its elements as it grows would change the
  // address; code that completes rows through a kept pointer relies on this.
  for (int id = 2; id < 200; ++id) Table::addData(id, {"more"});
  EXPECT_EQ(Table::findByID(1), stored);
  EXPECT_EQ(stored->name, "completed");
}

TEST(DBTableBase, ClearEmptiesMapAndKeysAndLaterRowsStartAFreshKeyList) {
  Table::addData(3, {"three"});
  Table::addData(4, {"four"});
  Table::clear();
  EXPECT_EQ(Table::size(), 0u);
  EXPECT_TRUE(Table::getKeyList().empty());
  Table::addData(9, {"nine"});
  EXPECT_EQ(keyOrder(), (std::vector<int>{9}));
}

TEST(DBTableBase, NegativeAndZeroIdsAreOrdinaryKeys) {
  Table::addData(0, {"zero"});
  Table::addData(-4, {"minus"});
  EXPECT_TRUE(Table::has(0));
  EXPECT_EQ(Table::findByID(-4)->name, "minus");
  EXPECT_EQ(mapOrder(), (std::vector<int>{-4, 0}));
}

TEST(Singleton, FirstCallCreatesTheInstanceAndLaterCallsReturnIt) {
  Row* first = Singleton<Row>::getSingleton();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Singleton<Row>::getSingleton(), first);
}

TEST(DBTableBase, ARefillWithKeptEntriesStoresRowsAsAnEmptyTableDoes) {
  Table::addData(1, {"old one"});
  Table::addData(2, {"old two"});
  Table::addData(3, {"old three"});
  Table::clearKeepingEntries();
  EXPECT_EQ(Table::size(), 0u);
  EXPECT_TRUE(keyOrder().empty());
  // Id 4 is new and id 2 was there before the clearing; both must end up with the new row's
  // contents, and the old ids 1 and 3 must not show up again.
  Table::addData(4, Row{"four"});
  Table::addData(2, Row{"two"});
  Row refused{"second four"};
  Table::addData(4, std::move(refused));
  EXPECT_EQ(refused.name, "second four");  // not moved from
  // Three old rows against two new ones leave something over to release, and releasing it must not
  // touch the rows just stored.
  Table::releaseSpareEntries();
  EXPECT_EQ(mapOrder(), (std::vector<int>{2, 4}));
  EXPECT_EQ(keyOrder(), (std::vector<int>{4, 2}));
  EXPECT_EQ(Table::findByID(2)->name, "two");
  EXPECT_EQ(Table::findByID(4)->name, "four");
  EXPECT_EQ(Table::findByID(1), nullptr);
  EXPECT_EQ(Table::findByID(3), nullptr);
}

TEST(DBTableBase, RowsBeyondTheKeptEntriesAndClearAfterARefillWork) {
  Table::addData(1, {"old"});
  Table::clearKeepingEntries();
  // Only one old entry is there to reuse, so the second and third row need new ones; the falling
  // ids also show that the map order does not depend on reuse.
  for (int id : {9, 8, 7}) Table::addData(id, Row{std::to_string(id)});
  EXPECT_EQ(mapOrder(), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(Table::findByID(8)->name, "8");
  Table::clearKeepingEntries();
  Table::clear();
  Table::addData(5, Row{"five"});
  EXPECT_EQ(keyOrder(), (std::vector<int>{5}));
}
