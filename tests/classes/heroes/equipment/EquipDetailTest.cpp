/*
 * Checks the dialog that shows one piece of equipment in its different modes. Each mode keeps,
 * hides or removes buttons and captions from one layout, and the tests read the result from the
 * node tree: captions count when visible, buttons whenever they are still in it. The fixture sets
 * the level caps, one passive and the attribute texts, then loads a worn piece at the cap and an
 * unworn one below it, so most tests differ just in the piece and the mode they pick. The last
 * tests follow how the dialog reacts to events and clicks.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/TextHolder.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipModel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

// Piece 1 is worn by hero 55 at level 9 (the cap of role level 5), piece 2 unworn at level 3 with passive 1.
const char* const kPlayer = R"({"role": {"level": 5},
  "card": [{"id": 55, "cardId": 500111, "rarity": 2, "level": 1, "fightPos": 1, "modifyType": 1}],
  "equip": [{"id": 1, "equipId": 400001, "equipLevel": 9, "cardId": 55, "equipPos": 1, "modifyType": 1,
             "equipPro": {"at_AD": 28}},
            {"id": 2, "equipId": 400001, "equipLevel": 3, "cardId": 0, "equipPos": 0, "passiveID": 1,
             "modifyType": 1, "equipPro": {"at_AD": 24, "at_CC": 5}}]})";

// What a dialog shows: its captions, and its buttons by where the layout puts them.
struct Shown {
  std::set<std::string> texts;  // of visible labels whose parents are visible
  // Hidden buttons are included, unlike hidden captions. A test that asks what the user can press
  // has to check visibility itself.
  std::vector<engine::ImageTapItem*> items;
  // Compares positions exactly and gives null when no button is there. Most callers use the result
  // directly, so they also rely on the button still being in the tree.
  engine::ImageTapItem* itemAt(float x, float y) const {
    for (auto* i : items)
      if (i->position().x == x && i->position().y == y) return i;
    return nullptr;
  }
  bool shows(const std::string& text) const { return texts.count(text) != 0; }
};

// The root's own visibility is not asked, so a dialog that is itself hidden still reports its
// contents.
bool visibleUpTo(engine::Node* node, engine::Node* root) {
  for (engine::Node* n = node; n && n != root; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

Shown shownBy(engine::Node* root) {
  Shown shown;
  forEachInTree(root, [&](engine::Node* n) {
    if (auto* holder = dynamic_cast<engine::TextHolder*>(n))
      if (visibleUpTo(n, root)) shown.texts.insert(holder->text());
    if (auto* item = dynamic_cast<engine::ImageTapItem*>(n)) shown.items.push_back(item);
  });
  return shown;
}

struct EquipDetailTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<EquipPrototype>(
        R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 1, "price": 100, "passiveID": 1, "at_AD": 20})");
    RoleExpPrototype role;
    // A role of level 5 caps equipment at 9. The general limit of 20 set below is higher, so 9 is
    // the one that counts in these tests.
    role.maxequipaddlv = 9;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    WorldParPrototype::shared().maxequiplv = 20;
    EquipPassivePrototype passive;
    passive.id = 1;
    passive.type = 1;
    passive.field = "at_AR";
    // The passive is worth its base plus the level times its step: 5 at level 0, 5 + 3 = 8 at
    // level 3.
    passive.basepar = 5;
    passive.lvpar = 1;
    DBTableBase<EquipPassivePrototype, int>::addData(1, passive);
    // The # marks where a value belongs. An attribute row cuts the text there and shows name and
    // value in separate labels, while the passive row shows both in one.
    loadTexts({{"equipattr_at_AD", "Attack +#"},
               {"equipattr_at_CC", "Critical #"},
               {"equipattr_at_AR", "Armour#"},
               {"error22", "Sold."}});
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(kPlayer, std::string(kPlayer).size(), player));
    User::Self()->LoadFromJson(player);
  }
  const Equip& piece(int id) { return User::Self()->getEquipByDBId(id); }
};

}  // namespace

TEST_F(EquipDetailTest, EachModeRemovesItsNodesAndSetsItsButtons) {
  struct Case {
    const char* mode;
    EquipDetail* (*make)(const Equip&);
    int piece;
    std::vector<const char*> captions;  // shown
    std::vector<const char*> absent;
    // Counts buttons left in the tree, visible or not, so it tells removal apart from hiding.
    int items;  // buttons left, with the close button
  };
  // Improve takes piece 2 at level 3, so the cap caption must be absent, and change takes piece 1
  // at level 9, where it must show. The default mode still holds six buttons although the action
  // captions listed for it are not visible: there they are hidden, not removed.
  const Case cases[] = {
      {"improve",
       [](const Equip& e) { return EquipDetail::makeForImprove(e, nullptr, nullptr); },
       2,
       {"Improve", "Improve x10", "Put on", "Sell", "Gold spent"},
       {"Wear", "Change", "Take off", "At the level cap"},
       5},
      {"change",
       [](const Equip& e) { return EquipDetail::makeForChange(e, nullptr, nullptr); },
       1,
       {"Change", "Take off", "At the level cap"},
       {"Wear", "Improve", "Put on", "Gold spent"},
       5},
      {"from-equip-list",
       [](const Equip& e) { return EquipDetail::makeForEquipList(e, 55, 3); },
       2,
       {"Wear"},
       {"Improve", "Change", "Take off", "Put on", "Sell", "Improve x10", "Gold spent", "At the level cap"},
       2},
      {"combine-result",
       [](const Equip& e) { return EquipDetail::makeForCombineResult(e, nullptr, nullptr); },
       2,
       {"Wear", "Change", "Improve"},
       {},
       6},
      {"default",
       [](const Equip& e) { return EquipDetail::makeForCheck(e); },
       2,
       {"Attack +", "24"},
       {"Wear", "Change", "Improve", "Improve x10", "Take off", "Put on", "Sell", "Gold spent", "At the level cap"},
       6},
  };
  for (const Case& c : cases) {
    engine::Retained<EquipDetail> d(c.make(piece(c.piece)));
    ASSERT_NE(d.get(), nullptr) << c.mode;
    EXPECT_EQ(d->mode(), c.mode);
    Shown shown = shownBy(d.get());
    for (const char* t : c.captions) EXPECT_TRUE(shown.shows(t)) << c.mode << " shows " << t;
    for (const char* t : c.absent) EXPECT_FALSE(shown.shows(t)) << c.mode << " lacks " << t;
    EXPECT_EQ(shown.items.size(), std::size_t(c.items)) << c.mode;
  }
}

TEST_F(EquipDetailTest, AtTheLimitImproveDisablesBothAndChangeOnlyTheImprove) {
  // The lower left button is at 110, 80 and the lower right one at 450, 80. In change mode they
  // are change and improve; in improve mode both improve, so the cap disables both.
  engine::Retained<EquipDetail> change(EquipDetail::makeForChange(piece(1), nullptr, nullptr));
  Shown c = shownBy(change.get());
  EXPECT_TRUE(c.shows("At the level cap"));
  EXPECT_TRUE(c.itemAt(110, 80)->isEnabled()) << "change stays usable";
  EXPECT_FALSE(c.itemAt(450, 80)->isEnabled());

  engine::Retained<EquipDetail> improve(EquipDetail::makeForImprove(piece(1), nullptr, nullptr));
  Shown i = shownBy(improve.get());
  EXPECT_FALSE(i.itemAt(110, 80)->isEnabled());
  EXPECT_FALSE(i.itemAt(450, 80)->isEnabled());
  engine::Retained<EquipDetail> below(EquipDetail::makeForImprove(piece(2), nullptr, nullptr));
  // Level 3 is under the cap of 9, which shows that the mode alone does not disable the button.
  EXPECT_TRUE(shownBy(below.get()).itemAt(450, 80)->isEnabled());
}

TEST_F(EquipDetailTest, AttributeRowsSplitAtTheHashAndThePassiveRowFollowsItsId) {
  engine::Retained<EquipDetail> d(EquipDetail::makeForCheck(piece(2)));
  Shown shown = shownBy(d.get());
  // "Attack +#" gives the label "Attack +" and the piece's own 24 beside it, not the 20 of its
  // prototype.
  EXPECT_TRUE(shown.shows("Attack +"));
  EXPECT_TRUE(shown.shows("24"));
  EXPECT_TRUE(shown.shows("Critical "));
  EXPECT_TRUE(shown.shows("Armour +8")) << "level 3 × 1 + 5, the first # removed";

  engine::Retained<EquipDetail> plain(EquipDetail::makeForCheck(piece(1)));
  Shown p = shownBy(plain.get());
  // 5 + 9 × 1 = 14 is what the row would read if the passive were taken from the prototype, which
  // has passive 1. The piece itself has none, and that decides.
  EXPECT_FALSE(p.shows("Armour +14")) << "passive id 0 hides the last row";
}

TEST_F(EquipDetailTest, ThePrototypeViewShowsLevelZero) {
  engine::Retained<EquipDetail> d(EquipDetail::makeForEquipProto(DBTableBase<EquipPrototype, int>::findByID(400001)));
  ASSERT_NE(d.get(), nullptr);
  // There is no owned piece behind this view, so the model makes one at level 0 and the attack
  // shown is the row's plain 20.
  EXPECT_EQ(d->model()->getEquip().equipLevel, 0);
  Shown shown = shownBy(d.get());
  EXPECT_TRUE(shown.shows("0"));
  EXPECT_TRUE(shown.shows("20"));
  // An unknown mode name gives null rather than a dialog in some default mode.
  EXPECT_EQ(EquipDetail::make("nonsense"), nullptr);
}

TEST_F(EquipDetailTest, ThePreviewOfAPieceToMakeOffersNoActionAndNoWearer) {
  engine::Retained<EquipDetail> d(EquipDetail::makeForEquipProto(DBTableBase<EquipPrototype, int>::findByID(400001)));
  ASSERT_NE(d.get(), nullptr);
  Shown shown = shownBy(d.get());
  for (const char* caption :
       {"Take off", "Put on", "Change", "Improve", "Improve x10", "Wear", "Sell", "Gold spent", "At the level cap"})
    EXPECT_FALSE(shown.shows(caption)) << caption;
  std::vector<engine::ImageTapItem*> usable;
  for (engine::ImageTapItem* item : shown.items)
    if (visibleUpTo(item, d.get())) usable.push_back(item);
  // The buttons gathered include hidden ones, so they are filtered by visibility first. A plain
  // count would not tell whether an action can still be pressed.
  ASSERT_EQ(usable.size(), 1u) << "the close button alone";
  EXPECT_TRUE(shown.shows("Armour +5")) << "the passive at level 0: its base, after the attribute's name";
}

TEST_F(EquipDetailTest, ASaleAnywhereClosesEveryDetailAndAMoveFollowsTheMode) {
  engine::Retained<EquipDetail> a(EquipDetail::makeForCheck(piece(1)));
  engine::Retained<EquipDetail> b(EquipDetail::makeForImprove(piece(2), nullptr, nullptr));
  scene->addChild(a.get());
  scene->addChild(b.get());
  // The event names no piece, so both dialogs close whichever piece they show. They are retained
  // here and can be asked for their parent afterwards.
  engine::Notifier::shared().post(EquipModel::kEquipSold);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), nullptr);

  engine::Retained<EquipDetail> list(EquipDetail::makeForEquipList(piece(2), 55, 3));
  engine::Retained<EquipDetail> change(EquipDetail::makeForChange(piece(1), nullptr, nullptr));
  scene->addChild(list.get());
  scene->addChild(change.get());
  engine::Notifier::shared().post(EquipModel::kEquipPutOnTookOff);
  EXPECT_EQ(list->parent(), nullptr) << "a put-on from the list closes it";
  ASSERT_NE(change->parent(), nullptr);
  Shown shown = shownBy(change.get());
  // In change mode the dialog stays open after a move. The button at 140, 200 is still found and
  // merely invisible, so code that looks it up later does not meet null.
  EXPECT_FALSE(shown.itemAt(140, 200)->isVisible());
  EXPECT_FALSE(shown.shows("Take off"));
  f.stepFrames(2);
}

TEST_F(EquipDetailTest, LeftAndRightRunTheirCallbackOnTheNextFrameAndClose) {
  int left = 0, right = 0;
  engine::Retained<EquipDetail> d(EquipDetail::makeForImprove(piece(2), CallbackHelper::create([&] { ++left; }),
                                                              CallbackHelper::create([&] { ++right; })));
  scene->addChild(d.get());
  d->rightButtonClicked(nullptr);
  // The click takes the dialog off the scene at once but leaves the callback for a later frame. A
  // callback must therefore not expect the dialog to be on screen when it runs.
  EXPECT_EQ(right, 0);
  EXPECT_EQ(d->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
}
