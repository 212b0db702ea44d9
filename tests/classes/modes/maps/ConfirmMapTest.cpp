// The map confirm dialog: drop slots by kind of value, tries left, why a map is locked, and the sweep.
#include "modes/maps/ConfirmMap.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/MapPrototype.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "modes/maps/PveSweepConfirm.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct ConfirmMapTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    texts(R"({"1": {"stringId": "showItem_Torch", "zh": "torch"}, "2": {"stringId": "error41", "zh": "three stars"},
              "3": {"stringId": "show400999", "zh": "no such piece"}})");
    rapidjson::Document doc;
    doc.Parse(R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 2})");
    if (auto row = EquipPrototype::createByJson(doc)) DBTableBase<EquipPrototype, int>::addData(400001, *row);
    // The three drops of map 101 cover the kinds of value: a number with an equip row, a picture
    // name and a number without a row. Map 102 waits for 101 and level 8, above the player's 5,
    // and 2190 allows three plays a day.
    map(101, 0, 1, {"400001", "Item_Torch", "400999"});
    map(102, 101, 8, {"Item_Torch"});
    map(2190, 0, 1, {"Item_Torch"}, 3);
    User::Self()->level = 5;
    start(kSceneSetting);
  }
  static void map(int id, int pre, int level, std::vector<std::string> drops, int daily = 0) {
    MapPrototype row;
    row.id = id;
    row.pre_level = pre;
    row.lvRule = level;
    row.dailyRule = daily;
    row.dropIcons = std::move(drops);
    DBTableBase<MapPrototype, int>::addData(id, row);
  }
  // Walks from the content node, tag 1 inside the panel holder, so the tag paths in the tests
  // start there. A missing node ends the walk with null, which is how a removed drop slot is told
  // from a hidden one.
  static engine::Node* at(engine::Node* root, std::initializer_list<int> tags) {
    engine::Node* node = root ? root->childByTag(1) : nullptr;  // the panel holder
    node = node ? node->childByTag(1) : nullptr;
    for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
    return node;
  }
};

}  // namespace

TEST_F(ConfirmMapTest, DropSlotsShowRowsOrPicturesAndExtraSlotsGo) {
  engine::Retained<ConfirmMap> dialog(ConfirmMap::make(101));
  ASSERT_NE(dialog.get(), nullptr);
  // Child 1 of a slot is its label and child 2 its rarity frame; the frame shows for the drop with
  // an equip row and hides for a picture.
  auto* equip = dynamic_cast<engine::Sprite*>(at(dialog.get(), {3, 1}));
  ASSERT_NE(equip, nullptr);
  EXPECT_TRUE(dynamic_cast<HeroRarity*>(equip->childByTag(2))->isVisible());
  auto* picture = dynamic_cast<engine::Sprite*>(at(dialog.get(), {3, 2}));
  EXPECT_FALSE(dynamic_cast<HeroRarity*>(picture->childByTag(2))->isVisible());
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(picture->childByTag(1))->text(), "torch");
  auto* missing = at(dialog.get(), {3, 3});
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(missing->childByTag(1))->text(), "no such piece")
      << "a number without its row falls back to a picture";
  EXPECT_EQ(at(dialog.get(), {3, 4}), nullptr) << "slots past the drops are removed";
}

TEST_F(ConfirmMapTest, TriesLeftAndTheLockedReasons) {
  // Three plays counted against a daily rule of 3 leave 0, which also disables the item at {6, 1}.
  merge(R"({"pve":[{"pveId":2190,"count":3,"finishCount":0,"starPoint":0,"status":0,"modifyType":1}]})");
  engine::Retained<ConfirmMap> grass(ConfirmMap::make(2190));
  ASSERT_NE(grass.get(), nullptr);
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(at(grass.get(), {7}))->text(), "0");
  EXPECT_FALSE(dynamic_cast<engine::TapItem*>(at(grass.get(), {6, 1}))->isEnabled());

  // Map 102 fails both conditions, 101 not passed and level 5 below 8. The unpassed map wins:
  // block 4 shows, with the level 8 in it, and block 5 stays hidden.
  engine::Retained<ConfirmMap> locked(ConfirmMap::make(102));
  EXPECT_FALSE(at(locked.get(), {2})->isVisible()) << "the description gives way to the reason";
  EXPECT_FALSE(at(locked.get(), {5})->isVisible());
  EXPECT_TRUE(at(locked.get(), {4})->isVisible()) << "map 101 is not passed";
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(at(locked.get(), {4, 1}))->text(), "8");
  EXPECT_FALSE(dynamic_cast<engine::TapItem*>(at(locked.get(), {6, 1}))->isEnabled());

  // Passing 101 settles the first condition, so a dialog made now names the level alone. Two stars
  // are enough for that.
  merge(R"({"pve":[{"pveId":101,"count":1,"finishCount":1,"starPoint":2,"status":1,"modifyType":1}]})");
  engine::Retained<ConfirmMap> low(ConfirmMap::make(102));
  EXPECT_FALSE(at(low.get(), {4})->isVisible());
  EXPECT_TRUE(at(low.get(), {5})->isVisible()) << "passed before, but the level is too low";
}

TEST_F(ConfirmMapTest, SweepingNeedsThreeStars) {
  // Map 101 is passed in both cases; two stars bring a hint and three the sweep dialog, never
  // both.
  struct Case {
    int stars;
    bool sweeps;
  } cases[] = {{2, false}, {3, true}};
  for (const Case& c : cases) {
    merge(R"({"pve":[{"pveId":101,"count":1,"finishCount":1,"starPoint":)" + std::to_string(c.stars) +
          R"(,"status":1,"modifyType":1}]})");
    ConfirmMap* dialog = ConfirmMap::make(101);
    engine::Stage::shared().running()->addChild(dialog);
    dialog->sweepClicked(nullptr);
    EXPECT_EQ(onScreen<PveSweepConfirm>().size(), c.sweeps ? 1u : 0u) << c.stars;
    EXPECT_EQ(onScreen<HintDialog>().empty(), c.sweeps) << c.stars;
    // Dialogs left on the scene would be counted again in the next case.
    for (engine::Node* n : onScreen<PveSweepConfirm>()) n->removeFromParent(true);
    for (engine::Node* n : onScreen<HintDialog>()) n->removeFromParent(true);
    dialog->removeFromParent(true);
  }
}
