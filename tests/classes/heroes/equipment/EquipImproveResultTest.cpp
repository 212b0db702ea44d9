/*
 * Checks the dialog that reports an equipment upgrade by comparing a piece before and after it. It
 * covers when a gain counts as critical, the texts and buttons near the level cap, the animation
 * that follows a further upgrade, and the way its buttons start the next one. The fixture loads
 * one piece, and the tests derive both states from it by changing level and passive on copies.
 * Button checks go by index in tree order: ok, back, cont.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <set>
#include <string>

#include "base/NodeUtil.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/TextHolder.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

// A set keeps each text once, so a value shown in two places cannot be told from one shown in a
// single place.
std::set<std::string> visibleTexts(engine::Node* root) {
  std::set<std::string> texts;
  forEachInTree(root, [&](engine::Node* n) {
    auto* holder = dynamic_cast<engine::TextHolder*>(n);
    if (!holder) return;
    for (engine::Node* p = n; p && p != root; p = p->parent())
      if (!p->isVisible()) return;
    texts.insert(holder->text());
  });
  return texts;
}

// The ok, back and cont buttons, in layout order.
std::vector<engine::ImageTapItem*> buttons(engine::Node* root) {
  std::vector<engine::ImageTapItem*> out;
  forEachInTree(root, [&](engine::Node* n) {
    if (auto* item = dynamic_cast<engine::ImageTapItem*>(n)) out.push_back(item);
  });
  return out;
}

struct EquipImproveResultTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 1, "price": 100})");
    RoleExpPrototype role;
    role.maxequipaddlv = 9;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    WorldParPrototype::shared().maxequiplv = 20;
    // The two passives have the same numbers and differ in their field, so a difference in the
    // shown text comes from the attribute's text alone: one has a # and the other has none.
    for (auto [id, field] : {std::pair<int, const char*>{1, "at_AR"}, {2, "at_HPR"}}) {
      EquipPassivePrototype p;
      p.id = id;
      p.type = 1;
      p.field = field;
      p.basepar = 5;
      p.lvpar = 1;
      DBTableBase<EquipPassivePrototype, int>::addData(id, p);
    }
    loadTexts({{"equipattr_at_AD", "Attack +#"}, {"equipattr_at_AR", "Armour#"}, {"equipattr_at_HPR", "Regen "}});
    const char* text = R"({"role": {"level": 5}, "equip": [
      {"id": 7, "equipId": 400001, "equipLevel": 4, "passiveID": 1, "enhancedEquipmentGold": 300,
       "lastEnhancedEquipmentGold": 120, "modifyType": 1, "equipPro": {"at_AD": 26}}]})";
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  // Returns a changed copy of piece 7 and leaves the player's own as loaded. The attributes are
  // not recomputed, so attack stays 26 at whatever level is asked for.
  static Equip at(int level, int passive = 1) {
    Equip e = User::Self()->getEquipByDBId(7);
    e.equipLevel = level;
    e.passiveID = passive;
    return e;
  }
};

}  // namespace

TEST(EquipImproveCritical, MoreThanOneLevelAtOnceOrTenContinuously) {
  // A single upgrade is critical from 2 levels up, a continuous one from 11. Ten levels in a
  // continuous run are its normal result, and a run that gained just 1 is not critical either.
  const struct {
    bool continuous;
    int gained;
    bool critical;
  } cases[] = {{false, 1, false}, {false, 2, true}, {true, 10, false}, {true, 11, true}, {true, 1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(EquipImproveResult::isCritical(c.continuous, c.gained), c.critical) << c.continuous << " " << c.gained;
}

TEST_F(EquipImproveResultTest, ShowsTheChangeAndTheButtonsFollowTheLimit) {
  Equip before = at(2);
  // Without this both states would carry the loaded 26 and the dialog would have no change in
  // attack to show.
  before.getAttribute().setAttr("at_AD", 22);
  engine::Retained<EquipImproveResult> d(EquipImproveResult::make(before, true, at(4), nullptr, nullptr, nullptr));
  ASSERT_NE(d.get(), nullptr);
  std::set<std::string> texts = visibleTexts(d.get());
  // The passive goes from 5 + 2 = 7 to 5 + 4 = 9, each value with its own sign and leading space,
  // apart from the name.
  for (const char* t : {"Attack +", "22", "26", "2", "Levels gained", "Armour", " +7", " +9"})
    EXPECT_TRUE(texts.count(t)) << t;
  std::vector<engine::ImageTapItem*> b = buttons(d.get());
  ASSERT_EQ(b.size(), 3u);
  EXPECT_TRUE(b[0]->isEnabled());
  EXPECT_TRUE(b[2]->isEnabled());

  // Level 9 is the cap for role level 5. Reaching it blocks ok and cont, while the button at index
  // 1 has to stay usable as the way out.
  engine::Retained<EquipImproveResult> capped(EquipImproveResult::make(at(8), false, at(9), nullptr, nullptr, nullptr));
  std::set<std::string> c = visibleTexts(capped.get());
  EXPECT_TRUE(c.count("At the level cap"));
  EXPECT_FALSE(c.count("Gold spent"));
  EXPECT_FALSE(c.count("Levels gained"));
  std::vector<engine::ImageTapItem*> cb = buttons(capped.get());
  EXPECT_FALSE(cb[0]->isEnabled());
  EXPECT_TRUE(cb[1]->isEnabled()) << "back still closes";
  EXPECT_FALSE(cb[2]->isEnabled());
}

TEST_F(EquipImproveResultTest, APassiveWithoutTheSeparatorShowsWhole) {
  engine::Retained<EquipImproveResult> d(
      EquipImproveResult::make(at(3, 2), false, at(4, 2), nullptr, nullptr, nullptr));
  std::set<std::string> texts = visibleTexts(d.get());
  // With no # to split at, name and value share one label. The value is that of the after state, 5
  // + 4 = 9, not the 8 of level 3.
  EXPECT_TRUE(texts.count("Regen 9"));
  engine::Retained<EquipImproveResult> none(
      EquipImproveResult::make(at(3, 0), false, at(4, 0), nullptr, nullptr, nullptr));
  EXPECT_FALSE(visibleTexts(none.get()).count("Regen 9"));
}

TEST_F(EquipImproveResultTest, ImprovedInsidePlaysTheCriticalTimelineThenRunsItsCallbackOnce) {
  for (bool critical : {false, true}) {
    engine::Retained<EquipImproveResult> d(
        EquipImproveResult::make(at(critical ? 2 : 3), false, at(4), nullptr, nullptr, nullptr));
    scene->addChild(d.get());
    int done = 0;
    d->improvedInside(CallbackHelper::create([&] { ++done; }));
    EXPECT_FALSE(buttons(d.get())[0]->isEnabled()) << "no input while it plays";
    f.stepFor(0.7f);
    // After 0.7 seconds the normal timeline has ended and the critical one has not. By 1.5 seconds
    // both have, and the count of 1 also shows that the normal case did not call back again.
    EXPECT_EQ(done, critical ? 0 : 1) << critical;
    f.stepFor(0.8f);
    EXPECT_EQ(done, 1) << critical;
    EXPECT_EQ(d->after().equipLevel, 4);
    // Takes the dialog off the scene before the next round, whose counter is a new local.
    d->removeFromParent(true);
  }
}

TEST_F(EquipImproveResultTest, OkAndContSendAgainFromTheAfterStateAndBackCloses) {
  int ok = 0, back = 0, cont = 0;
  engine::Retained<EquipImproveResult> d(
      EquipImproveResult::make(at(3), false, at(4), CallbackHelper::create([&] { ++ok; }),
                               CallbackHelper::create([&] { ++back; }), CallbackHelper::create([&] { ++cont; })));
  scene->addChild(d.get());
  d->contClicked(nullptr);
  EXPECT_TRUE(d->continuous());
  // Sending again makes the old after state the new before state, so the next comparison starts
  // from level 4 instead of 3.
  EXPECT_EQ(d->before().equipLevel, 4);
  f.stepFrames(2);
  EXPECT_EQ(cont, 1);
  d->okClicked(nullptr);
  EXPECT_FALSE(d->continuous());
  // Ok and back are clicked without a frame between them. Closing the dialog does not drop the ok
  // callback still due: both have run after the two frames.
  d->backClicked(nullptr);
  EXPECT_EQ(d->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(back, 1);
}
