/*
 * Fills the shared skin bag from JSON or by direct calls and reads it back per hero type. It
 * covers which elements are taken in, how repeated skins merge, how removal works and what
 * malformed input does.
 */
#include "data/SkinBag.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

SkinBag& bag() { return *SkinBag::Self(); }

std::vector<int> skinIds(int heroType) {
  std::vector<int> ids;
  for (const CardSkin& s : bag().getSkinList(heroType)) ids.push_back(s.skinId);
  return ids;
}

}  // namespace

TEST(SkinBag, OnlyAddElementsCountAndStatusOneWearsTheSkin) {
  // The element with modifyType 2 is ignored although its status is 1. Skin 800101 is owned but
  // not worn, so the worn id for 5001 is 0.
  bag().loadFromJson(parseJsonCpp(R"([
    {"modifyType": 1, "id": 1, "skinId": 800101, "status": 0, "cardId": 5001},
    {"modifyType": 2, "id": 2, "skinId": 800102, "status": 1, "cardId": 5001},
    {"modifyType": 1, "id": 3, "skinId": 800201, "status": 1, "cardId": 5002}])"));
  EXPECT_EQ(skinIds(5001), std::vector<int>{800101});
  EXPECT_EQ(bag().curEquipID(5001), 0);
  EXPECT_EQ(bag().curEquipID(5002), 800201);
  EXPECT_TRUE(bag().hasSkin(5002, 800201));
  EXPECT_FALSE(bag().hasSkin(5001, 800102));
  EXPECT_TRUE(bag().getSkinList(5009).empty());
}

TEST(SkinBag, TheSameSkinTwiceKeepsOneEntryWithTheLaterRecord) {
  bag().addSkin(5001, {1, 800101});
  bag().addSkin(5001, {2, 800102});
  // The new record replaces the old one in place: index 0 now has id 9 and the order is unchanged.
  bag().loadFromJson(parseJsonCpp(R"([{"modifyType": 1, "id": 9, "skinId": 800101, "cardId": 5001}])"));
  ASSERT_EQ(bag().getSkinList(5001).size(), 2u);
  EXPECT_EQ(bag().getSkinList(5001)[0].id, 9);
  EXPECT_EQ(skinIds(5001), (std::vector<int>{800101, 800102}));
}

TEST(SkinBag, RemoveTakesTheFirstEntryOfTheSkinAndKeepsTheOrder) {
  for (int skin : {800101, 800102, 800103}) bag().addSkin(5001, {0, skin});
  bag().removeSkin(5001, 800102);
  // A skin the hero lacks and a hero without skins are both ignored.
  bag().removeSkin(5001, 800109);
  bag().removeSkin(5009, 800101);
  EXPECT_EQ(skinIds(5001), (std::vector<int>{800101, 800103}));
}

TEST(SkinBag, ValuesThatAreNotListsOrElementsThatLackTheirIdsChangeNothing) {
  // The last two elements lack a cardId or give the skinId as text; neither may throw or add an
  // entry.
  for (const char* bad : {"null", "{}", "\"x\"", "[1]", R"([{"modifyType": 1, "skinId": 1}])",
                          R"([{"modifyType": 1, "cardId": 5001, "skinId": "800101"}])"}) {
    EXPECT_NO_THROW(bag().loadFromJson(parseJsonCpp(bad))) << bad;
  }
  EXPECT_TRUE(bag().getSkinList(5001).empty());
}
