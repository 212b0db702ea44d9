/*
 * Checks the list from which a player picks a piece of equipment: when the rows' icon buttons are
 * enabled, how a choice reaches the handler, and what makes the list close. The fixture loads one
 * hero and two pieces, and each test builds its list from data like this, adds it to the scene and
 * steps a frame before it searches the node tree for rows. The lists are held by retaining
 * handles, so a list that has taken itself off the scene can still be asked for its parent.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <list>
#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/PushButton.h"
#include "heroes/equipment/EquipListCell.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/EquipModel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

// Keeps the ids in the order of the calls, so one comparison shows which pieces were chosen, how
// often, or that none was.
struct Picked : EquipListCellSelectedHandler {
  std::vector<int> ids;
  void equipCellSelectedFromList(Equip piece) override { ids.push_back(piece.id); }
};

std::vector<EquipListCell*> rowsOf(engine::Node* root) {
  std::vector<EquipListCell*> rows;
  forEachInTree(root, [&](engine::Node* n) {
    if (auto* row = dynamic_cast<EquipListCell*>(n)) rows.push_back(row);
  });
  return rows;
}

// With several buttons in a row, the last one the walk reaches wins; with none, the result is
// null.
engine::PushButton* iconButtonOf(EquipListCell* row) {
  engine::PushButton* button = nullptr;
  forEachInTree(row, [&](engine::Node* n) {
    if (auto* b = dynamic_cast<engine::PushButton*>(n)) button = b;
  });
  return button;
}

struct EquipListUITest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 1, "price": 100})");
    // Piece 1 is worn by hero 55 at position 1 and piece 2 is unworn, so a list of both covers the
    // two states.
    const char* text = R"({"card": [{"id": 55, "cardId": 500111, "rarity": 1, "level": 1, "modifyType": 1}],
      "equip": [{"id": 1, "equipId": 400001, "equipLevel": 2, "cardId": 55, "equipPos": 1, "modifyType": 1},
                {"id": 2, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  std::list<Equip> both() { return {User::Self()->getEquipByDBId(1), User::Self()->getEquipByDBId(2)}; }
  Picked picked;
};

}  // namespace

TEST_F(EquipListUITest, WithoutATargetTheIconButtonsAreDisabled) {
  struct Case {
    int hero;
    int position;
    bool enabled;
  };
  // A target needs both a hero and a position: -1 for either one disables the button in both rows.
  for (const Case& c : {Case{55, 3, true}, Case{-1, 3, false}, Case{55, -1, false}}) {
    engine::Retained<EquipListUI> list(EquipListUI::make(both(), &picked, c.hero, c.position));
    ASSERT_NE(list.get(), nullptr);
    scene->addChild(list.get());
    f.stepFrames(1);
    std::vector<EquipListCell*> rows = rowsOf(list.get());
    ASSERT_EQ(rows.size(), 2u);
    for (EquipListCell* row : rows) EXPECT_EQ(iconButtonOf(row)->isEnabled(), c.enabled) << c.hero << c.position;
    list->removeFromParent(true);
  }
}

TEST_F(EquipListUITest, AChoiceIsForwardedThenTheListCloses) {
  engine::Retained<EquipListUI> list(EquipListUI::make(both(), &picked, -1, -1));
  scene->addChild(list.get());
  f.stepFrames(1);
  // Rows follow the order of the pieces handed to make, so index 1 is piece 2. The list has no
  // target here, yet the choice still goes through.
  rowsOf(list.get()).at(1)->useClicked(nullptr);
  EXPECT_EQ(picked.ids, std::vector<int>{2});
  EXPECT_EQ(list->parent(), nullptr);
}

TEST_F(EquipListUITest, AnyMoveClosesTheListAndAnEmptyListHasNoRows) {
  engine::Retained<EquipListUI> list(EquipListUI::make(both(), &picked, 55, 3));
  scene->addChild(list.get());
  f.stepFrames(1);
  // Posted by hand, without a payload and without a request of this list: the name alone is enough
  // to close it.
  engine::Notifier::shared().post(EquipModel::kEquipPutOnTookOff);
  EXPECT_EQ(list->parent(), nullptr);
  EXPECT_TRUE(picked.ids.empty());

  engine::Retained<EquipListUI> empty(EquipListUI::make({}, &picked, 55, 3));
  scene->addChild(empty.get());
  f.stepFrames(1);
  EXPECT_TRUE(rowsOf(empty.get()).empty());
  empty->removeFromParent(true);
}
