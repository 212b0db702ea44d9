/*
 * Drives the hero picker on its own, with a counting callback in place of the formation screen. A
 * touch or a close stores its result in the layer's selection fields and schedules the callback,
 * so a frame must pass before the count changes. The layer does not remove itself; its owner reads
 * the fields and takes it down. The last tests cover list cells that are reused for another card
 * and the hero cell's own display states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "heroes/formation/HeroPickupCell.h"
#include "heroes/formation/HeroPickupLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

// The type is derived from the uid, so different uids give different heroes: uid 3 becomes cardId
// 500311. Site 0 means the hero is in no formation.
Card hero(int uid, int site) {
  Card c;
  c.id = uid;
  c.cardId = 500011 + uid * 100;
  c.rarity = 2;
  c.level = uid;
  c.fightPos = site;
  return c;
}

struct HeroPickupLayerTest : GameLayoutFixture {
  // The callback is set before the layer is shown, and two frames let the list build its cells. A
  // failed make() gives null, which the tests assert on.
  HeroPickupLayer* open(const std::vector<Card>& cards, bool flags) {
    HeroPickupLayer* layer = HeroPickupLayer::make(cards, flags);
    if (!layer) return nullptr;
    layer->setCompletedCallback(CallbackHelper::create([this] { ++calls; }));
    scene->addChild(layer);
    layer->show();
    f.stepFrames(2);
    return layer;
  }
  int calls = 0;
};

}  // namespace

TEST_F(HeroPickupLayerTest, ClosingWithoutATouchGivesNoRowAndUidZero) {
  HeroPickupLayer* layer = open({}, false);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->grid(), nullptr);
  EXPECT_EQ(layer->grid()->cellCount(), 0);
  layer->closeClicked(nullptr);
  EXPECT_EQ(calls, 0) << "scheduled for the next frame";
  f.stepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layer->_selectedIndex, -1);
  EXPECT_EQ(layer->_selectedCardUID, 0);
  EXPECT_NE(layer->parent(), nullptr) << "the caller removes it";
}

TEST_F(HeroPickupLayerTest, EveryTouchSchedulesTheCallbackWithTheRowsCard) {
  HeroPickupLayer* layer = open({hero(3, 0), hero(4, 2), hero(5, 21)}, true);
  ASSERT_NE(layer, nullptr);
  engine::ListCell* second = layer->grid()->cellAtIndex(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tag(), 4);
  // Both touches fall into one frame. The fields keep the later one, row 2 with uid 5, and the
  // callback runs once; a touch in a later frame schedules it again.
  layer->touched(layer->grid(), second);
  layer->touched(layer->grid(), layer->grid()->cellAtIndex(2));
  f.stepFrames(1);
  EXPECT_EQ(calls, 1) << "one scheduled run per frame";
  EXPECT_EQ(layer->_selectedIndex, 2);
  EXPECT_EQ(layer->_selectedCardUID, 5);
  layer->touched(layer->grid(), second);
  f.stepFrames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(layer->_selectedCardUID, 4);
}

TEST_F(HeroPickupLayerTest, AReusedRowShowsOnlyTheMarksOfItsNewCard) {
  HeroPickupLayer* layer = open({hero(5, 21)}, true);
  ASSERT_NE(layer, nullptr);
  engine::ListCell* cell = layer->grid()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  auto* row = dynamic_cast<HeroPickupCell*>(cell->childByTag(HeroPickupLayer::kRowTag));
  ASSERT_NE(row, nullptr);
  engine::Node* main = row->mainFormationMark();
  engine::Node* aux = row->auxFormationMark();
  ASSERT_TRUE(main && aux);
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(aux->isVisible());
  // The same list cell refilled with a main-formation hero.
  const_cast<std::vector<Card>&>(layer->cards())[0] = hero(6, 3);
  // The reload must refill the same cell object. The mark nodes fetched before it are therefore
  // still valid, and they must swap visibility: site 21 is auxiliary, site 3 is main.
  layer->grid()->reloadData();
  engine::ListCell* reused = layer->grid()->cellAtIndex(0);
  ASSERT_EQ(reused, cell);
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(aux->isVisible());
}

TEST_F(HeroPickupLayerTest, HeroCellShowsTheCardAndItsState) {
  engine::Retained<HeroLvUpCell> cell(HeroLvUpCell::create());
  ASSERT_NE(cell->content(), nullptr);
  EXPECT_EQ(HeroLvUpCell::cellSize(), engine::Size(120, 130));
  // A level of -1 means no level: both the number and its frame are hidden, and a real level
  // brings the number back.
  cell->setLevel(-1);
  EXPECT_FALSE(cell->part(HeroLvUpCell::kLevel)->isVisible());
  EXPECT_FALSE(cell->part(HeroLvUpCell::kLevelFrame)->isVisible());
  cell->setLevel(7);
  EXPECT_TRUE(cell->part(HeroLvUpCell::kLevel)->isVisible());
  cell->setEnable(false);
  EXPECT_FALSE(cell->isEnable());
  EXPECT_TRUE(cell->part(HeroLvUpCell::kDisabledMask)->isVisible());
  cell->setEnable(true);
  EXPECT_TRUE(cell->isEnable());
  cell->setTargetFlag(true);
  cell->setExpFlag(true);
  EXPECT_TRUE(cell->hasTargetFlag());
  EXPECT_TRUE(cell->hasExpFlag());
}
