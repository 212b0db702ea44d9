/*
 * Checks the dialog that picks a hero to wear a given piece of equipment. It covers the order of
 * the heroes, what a row shows of the pieces a hero already wears, and the request sent when a
 * row's button is used. The fixture replaces the network with a recording fake and loads three
 * heroes who wear two, no and six pieces, plus one free piece that the tests offer. Rows are found
 * by type in the dialog's node tree, in tree order, so an index into them stands for a hero's
 * place in the list.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/TextHolder.h"
#include "heroes/equipment/EquipChangeUser.h"
#include "heroes/equipment/EquipChangeUserItem.h"
#include "heroes/equipment/EquipModel.h"
#include "net/HttpHost.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/JsonSame.h"

using testing_support::FakeHttp;

namespace {

// Hero 3 is in the main formation, 1 in an auxiliary site, 2 unplaced; hero 1 wears pieces at positions 5 and 2
// (ids 20 and 30), hero 3 six pieces.
const char* const kPlayer = R"({
  "card": [{"id": 1, "cardId": 500111, "rarity": 2, "level": 4, "fightPos": 22, "modifyType": 1},
           {"id": 2, "cardId": 500211, "rarity": 1, "level": 9, "fightPos": 0, "modifyType": 1},
           {"id": 3, "cardId": 500311, "rarity": 1, "level": 2, "fightPos": 1, "modifyType": 1}],
  "equip": [{"id": 20, "equipId": 400001, "equipLevel": 7, "cardId": 1, "equipPos": 5, "modifyType": 1},
            {"id": 30, "equipId": 400001, "equipLevel": 3, "cardId": 1, "equipPos": 2, "modifyType": 1},
            {"id": 41, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 1, "modifyType": 1},
            {"id": 42, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 2, "modifyType": 1},
            {"id": 43, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 3, "modifyType": 1},
            {"id": 44, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 4, "modifyType": 1},
            {"id": 45, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 5, "modifyType": 1},
            {"id": 46, "equipId": 400001, "equipLevel": 1, "cardId": 3, "equipPos": 6, "modifyType": 1},
            {"id": 50, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";

struct EquipChangeUserTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    http = FakeHttp::install();
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 1, "price": 100})");
    writeFile("Equip_IronSword.png");
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(kPlayer, std::string(kPlayer).size(), player));
    User::Self()->LoadFromJson(player);
  }
  // Piece 50 has card id 0 and is the one piece in the data that no hero wears.
  std::shared_ptr<EquipModel> unworn() { return EquipModel::make(User::Self()->getEquipByDBId(50)); }
  static std::vector<EquipChangeUserItem*> rows(engine::Node* root) {
    std::vector<EquipChangeUserItem*> out;
    forEachInTree(root, [&](engine::Node* n) {
      if (auto* row = dynamic_cast<EquipChangeUserItem*>(n)) out.push_back(row);
    });
    return out;
  }
  FakeHttp* http = nullptr;
};

// Follows tag slot, then 2, then 1, down to the level label. No step is checked for null, so the
// slot must be one the row really has.
std::string levelIn(engine::Node* equips, int slot) {
  engine::Node* label = equips->childByTag(slot)->childByTag(2)->childByTag(1);
  return dynamic_cast<engine::TextHolder*>(label)->text();
}

}  // namespace

TEST_F(EquipChangeUserTest, MainFormationHeroesComeFirstThenTheOthersByUid) {
  engine::Retained<EquipChangeUser> d(EquipChangeUser::make(unworn()));
  ASSERT_NE(d.get(), nullptr);
  std::vector<int> uids;
  for (const Card& c : d->heroes()) uids.push_back(c.id);
  // The data lists the heroes as 1, 2, 3. Position 1 puts hero 3 in front, while position 22 gives
  // hero 1 no such lead; it precedes hero 2 by its lower id, even though hero 2 has the higher
  // level.
  EXPECT_EQ(uids, (std::vector<int>{3, 1, 2})) << "the auxiliary hero 1 comes after the main formation";
  EXPECT_EQ(rows(d.get()).size(), 3u);
}

TEST_F(EquipChangeUserTest, ARowShowsWornPiecesInIdOrderAndHidesTheButtonAtSix) {
  struct Case {
    int hero;
    bool button;
    int shown;
  };
  for (const Case& c : {Case{1, true, 2}, Case{3, false, 6}, Case{2, true, 0}}) {
    engine::Retained<EquipChangeUserItem> row(EquipChangeUserItem::make(unworn(), User::Self()->getCardByUID(c.hero)));
    ASSERT_NE(row.get(), nullptr);
    engine::Node* useButton = nullptr;
    engine::Node* equips = nullptr;
    forEachInTree(row.get(), [&](engine::Node* n) {
      if (dynamic_cast<engine::ImageTapItem*>(n)) useButton = n;
      // The slots' parent is recognised by its shape: children tagged 1 and 6, and a child tagged
      // 2 inside slot 1. Looking for tag 1 alone could match other nodes.
      if (n->childByTag(6) && n->childByTag(1) && n->childByTag(1)->childByTag(2)) equips = n;
    });
    ASSERT_NE(useButton, nullptr);
    ASSERT_NE(equips, nullptr);
    EXPECT_EQ(useButton->isVisible(), c.button) << c.hero;
    int shown = 0;
    // Unused slots are hidden but stay in the tree, so each of the six can be asked and the
    // visible ones added up.
    for (int slot = 1; slot <= 6; ++slot) shown += equips->childByTag(slot)->isVisible();
    EXPECT_EQ(shown, c.shown) << c.hero;
    if (c.hero == 1) {
      // Piece 20 is level 7 at position 5 and piece 30 is level 3 at position 2. Ordering by
      // position would swap the two labels.
      EXPECT_EQ(levelIn(equips, 1), "7") << "piece 20 first although it sits at position 5";
      EXPECT_EQ(levelIn(equips, 2), "3");
    }
  }
}

TEST_F(EquipChangeUserTest, UsePutsThePieceOnTheFirstFreePositionAndAMoveCloses) {
  engine::Retained<EquipChangeUser> d(EquipChangeUser::make(unworn()));
  ASSERT_NE(d.get(), nullptr);
  scene->addChild(d.get());
  std::vector<EquipChangeUserItem*> list = rows(d.get());
  ASSERT_EQ(list.size(), 3u);
  // The list runs 3, 1, 2, so index 1 is hero 1.
  list[1]->useClicked(nullptr);  // hero 1: positions 2 and 5 taken
  ASSERT_EQ(http->requests().size(), 1u);
  const auto& body = http->requests()[0].body;
  // Decoded, the form field holds {"equipId":50,"cardId":1,"pos":1}. Position 1 is the lowest free
  // one with 2 and 5 taken.
  EXPECT_EQ(std::string(body.begin(), body.end()), "data=%7B%22equipId%22%3A50%2C%22cardId%22%3A1%2C%22pos%22%3A1%7D");
  // Sending the request leaves the dialog open. It closes when the put-on event is posted, and
  // does so within the post, as no frame is stepped before the next check.
  EXPECT_NE(d->parent(), nullptr);
  engine::Notifier::shared().post(EquipModel::kEquipPutOnTookOff);
  EXPECT_EQ(d->parent(), nullptr);
}
