/*
 * Follows fates through a battle: the rows shown at the opening, the overlay before a fate skill,
 * the list opened during the fight, and the result dialogs after it. Table rows set up the fates,
 * and each role of a script names its active ones in a comma-separated text. Most tests step
 * frames until a layer turns up in the node tree, then check it together with the battle's state.
 * The last test runs two whole battles behind a dialog queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/NodeUtil.h"
#include "battle/BattleFateStartLayer.h"
#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleScore.h"
#include "battle/FateSkillTransformLayer.h"
#include "battle/GABattleFateLayer.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "engine/ui/TextHolder.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/formation/HeroFormationFateMenuCell.h"
#include "runtime/SequentialUIPlayer.h"
#include "tests/classes/battle/BattleFixture.h"

namespace {

struct BattleFateTest : BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    // Ids are the type times 100 plus 11, so type 5002 becomes hero 500211. Their rarity 3 differs
    // from the 2 of hero 500111, which lets the tests tell whose rarity is shown.
    for (int type = 5002; type <= 5007; ++type)
      addRow<HeroPrototype>(R"({"iD": )" + std::to_string(type * 100 + 11) + R"(, "rarity": 3})");
    addRow<HeroSkinPrototype>(R"({"iD": 800202, "cardID": 5002, "skinName": "0520202", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a", "specialanimationName": "a"})");
    // Hero 500111's fate 1 turns skill 2001 into a fate skill with every other hero type as partner.
    std::string partners;
    // Six partner types are listed, more than the overlay has room for beside the actor.
    for (int type = 5002; type <= 5007; ++type)
      partners += (partners.empty() ? "" : ",") + std::string(R"({"cardId": )") + std::to_string(type) +
                  R"(, "type": 1, "param": 1})";
    addRow<FateSystemPrototype>(R"({"iD": 500111, "fates": [{"index": 1, "type": "3", "effect": "2001", "par": "1",
                                    "actives": [)" +
                                partners + R"(]}, {"index": 2, "actives": [{"cardId": 5002,
                                    "type": 1, "param": 1}], "effect": "fa_AD,fa_AP", "par": "0.1"}]})");
    loadTexts({{"fate1_5001", "Storm Pact"}, {"cardname800202", "Lyra"}, {"skinname800202", "Star"}});
    writeFile("Eye_01.png");
  }
  // A role whose "fate" and "skinId" are given.
  static std::string fated(int pos, int id, const std::string& fate, int skin = 0) {
    // Edits the finished role text, so both patterns must match what role() writes exactly. A skin
    // of 0 replaces 0 with 0 and changes nothing.
    std::string r = role(pos, id);
    r = replaceAll(r, R"("fate":"")", R"("fate":")" + fate + R"(")");
    return replaceAll(r, R"("skinId":0)", R"("skinId":)" + std::to_string(skin));
  }
  // Returns the first node of type T that the tree walk meets, or null when there is none; the
  // walk goes on but the first hit is kept.
  template <class T>
  T* find(engine::Node* root) {
    T* found = nullptr;
    forEachInTree(root, [&](engine::Node* n) {
      if (!found) found = dynamic_cast<T*>(n);
    });
    return found;
  }
  static std::string countShown(BattleFateStartLeftCell* cell) {
    auto* label = dynamic_cast<engine::TextHolder*>(nodeByTagPath(cell, {1, 1}));
    return label ? label->text() : "";
  }
};

}  // namespace

TEST_F(BattleFateTest, TheFateStartShowsFiveRowsASideAndCountsEachHerosFates) {
  std::vector<BattleFateStartData> near;
  // Six entries for five rows: the sixth has no row to appear in.
  for (int i = 0; i < 6; ++i) near.push_back({500111, 0, i == 0 ? "1,3" : ""});
  // Empty pieces between commas do not count, so ",2," is one fate.
  near[1] = {500211, 800202, ",2,"};
  engine::Retained<BattleFateStartLayer> layer(BattleFateStartLayer::make(near, {}));
  ASSERT_TRUE(layer);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(layer->leftCell(i)->isVisible()) << i;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(layer->rightCell(i)->isVisible()) << i;
  EXPECT_EQ(countShown(layer->leftCell(0)), "2");
  EXPECT_EQ(countShown(layer->leftCell(1)), "1");
  EXPECT_EQ(countShown(layer->leftCell(2)), "0");
  // the skin's picture, the hero's own rarity
  BattleFateStartIcon* icon = layer->leftCell(1)->icon();
  // Hero 500211 has rarity 3 in its row, and wearing a skin must not change the frame.
  EXPECT_TRUE(icon->rarity()->frame(3)->isVisible());
  EXPECT_FALSE(icon->rarity()->frame(2)->isVisible());
}

// Site 7 holds an NPC and site 8 a hero, so the far side fills only its first row.
TEST_F(BattleFateTest, TheOpeningWaitsForTheFateStartAndListsOnlyHeroesOfTheFarSide) {
  BattleScene::setSceneCCB("BattleScene_1");
  BattleScene::setBattleRuntimeData(
      script(fated(1, 500111, "1,2") + "," + role(7, 610001) + "," + fated(8, 500211, "1"), ""));
  engine::Stage::shared().push(BattleScene::scene());
  // The fixture's open() would step past the opening this test looks at, so the scene is pushed by
  // hand and stepped once.
  f.step();
  battle = dynamic_cast<BattleScene*>(engine::Stage::shared().running()->childByTag(BattleScene::kSceneTag));
  ASSERT_TRUE(battle);
  BattleFateStartLayer* start = nullptr;
  ASSERT_TRUE(f.stepUntil([&] { return (start = find<BattleFateStartLayer>(battle->parent())) != nullptr; }, 5));
  // The battle stays Idle for as long as the fate start is up, and the layer is hidden by the time
  // the state changes.
  EXPECT_EQ(battle->state(), EBattleState::Idle);
  EXPECT_TRUE(start->leftCell(0)->isVisible());
  EXPECT_EQ(countShown(start->leftCell(0)), "2");
  EXPECT_TRUE(start->rightCell(0)->isVisible());
  EXPECT_FALSE(start->rightCell(1)->isVisible());
  ASSERT_TRUE(f.stepUntil([&] { return battle->state() != EBattleState::Idle; }, 5));
  EXPECT_FALSE(start->isVisible());
}

// All five sites beside the actor hold listed partners, yet only four of them get an eye, which
// makes five with the actor.
TEST_F(BattleFateTest, AFateSkillShowsTheActorAndFourPartnersThenPlaysTheAction) {
  std::string roles = fated(1, 500111, "2,1");
  for (int pos = 2; pos <= 6; ++pos) roles += "," + role(pos, (5000 + pos) * 100 + 11);
  roles += "," + role(7, 610001);
  open(script(roles, R"({"event":2,"roleIndex":1,"skillId":1001,"fateSkillId":2001,"targetRole":[]})"));
  FateSkillTransformLayer* overlay = nullptr;
  ASSERT_TRUE(f.stepUntil([&] { return (overlay = find<FateSkillTransformLayer>(battle->parent())) != nullptr; }, 5));
  EXPECT_EQ(battle->state(), EBattleState::WaitCallback);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(overlay->eye(i)->isVisible()) << i;
  // Eye 0 is the actor with rarity 2; the others are partners with rarity 3.
  EXPECT_TRUE(overlay->eye(0)->rarityNode(2)->isVisible());
  EXPECT_TRUE(overlay->eye(4)->rarityNode(3)->isVisible());
  // The overlay leaves the tree by itself, so it is retained here to keep parent() readable
  // afterwards.
  engine::Retained<FateSkillTransformLayer> kept(overlay);
  ASSERT_TRUE(f.stepUntil([&] { return kept->parent() == nullptr; }, 5));
  EXPECT_TRUE(hero(1)->fateSkillsShown.count(2001));
  EXPECT_TRUE(stepToEnd());
}

// Fate 2 carries attribute effects rather than skill 2001, and "x" names no fate. The skill
// therefore has no active fate behind it, and the battle must not wait for an overlay.
TEST_F(BattleFateTest, AFateSkillThatNoActiveFateNamesPlaysAtOnce) {
  open(script(fated(1, 500111, "2,x") + "," + role(7, 610001),
              R"({"event":2,"roleIndex":1,"skillId":1001,"fateSkillId":2001,"targetRole":[]})"));
  f.step();
  EXPECT_FALSE(find<FateSkillTransformLayer>(battle->parent()));
  EXPECT_NE(battle->state(), EBattleState::WaitCallback);
}

TEST_F(BattleFateTest, TheBattleFateListFollowsTheSkinsOfTheBattle) {
  // Skin 800202 belongs to card 5002, a partner in the hero's fates, so the list must show that
  // skin's card and skin names.
  open(script(fated(1, 500111, "", 800202) + "," + role(7, 610001), ""));
  battle->checkFate();
  GABattleFateLayer* list = find<GABattleFateLayer>(battle);
  ASSERT_TRUE(list);
  EXPECT_FALSE(HeroFormationFateMenu::warningLabelOf(list)->isVisible());
  auto* block = find<HeroFormationFateMenuCell>(list->scrollView());
  ASSERT_TRUE(block);
  std::vector<std::string> texts;
  forEachInTree(block, [&](engine::Node* n) {
    if (auto* t = dynamic_cast<engine::TextHolder*>(n)) texts.push_back(t->text());
  });
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Lyra"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Star"), texts.end());
  list->closeClicked(nullptr);
  EXPECT_FALSE(find<GABattleFateLayer>(battle));
}

// Hero 500211 has no fate row, so the list has nothing to show and its notice stays visible.
TEST_F(BattleFateTest, OwnHeroesWithoutFatesShowTheNotice) {
  open(script(role(1, 500211) + "," + role(7, 610001), ""));
  battle->checkFate();
  GABattleFateLayer* list = find<GABattleFateLayer>(battle);
  ASSERT_TRUE(list);
  EXPECT_TRUE(HeroFormationFateMenu::warningLabelOf(list)->isVisible());
}

// The result dialog queued behind a real replay: confirm lets the defeat tips follow, replay starts the same
// battle again and drops them.
TEST_F(BattleFateTest, TheResultQueuedAfterAReplayStartsItAgainAndDropsTheTips) {
  Json::Value fight = script(fated(1, 500111, "") + "," + role(7, 610001), "", 0);
  fight["killResult"] = json(R"([{"killFlag": 1, "fightPos": 1, "expMultiple": 0}])");
  engine::Scene* screen = engine::Stage::shared().running();
  int battles = 0;
  // The score is owned elsewhere and can be destroyed between steps; the weak reference then reads
  // as null, which the waits below check first.
  engine::WeakRef<BattleScore> shownScore;
  // Retained because the tips are inspected after the queue has dropped them.
  engine::Retained<BattleLoseConfirmDialog> tips;
  SequentialUIPlayer* queue = nullptr;
  // Runs one battle and is also the replay action of its result dialog. It and its callbacks
  // capture the locals by reference, so none of them may run after the test returns.
  std::function<void()> play = [&] {
    // The queue the replay dropped is the caller's to end.
    SequentialUIPlayer::abort(queue);
    queue = nullptr;
    ++battles;
    // A finished battle clears its layout name and completion callback, so every round sets them
    // again, before the scene is made.
    BattleScene::setBattleRuntimeData(fight);
    BattleScene::setSceneCCB("BattleScene_1");
    BattleScene::setCompletedCallBack(CallbackHelper::create([&] {
      // The battle scene is popped first so that the screen below, which the queue shows its
      // dialogs on, is the running one again.
      engine::Stage::shared().pop();
      PvEServerResponse reply(json(R"({"drop": {"gold": 0, "exp": 0}})"));
      reply["fightMsg"] = fight;
      BattleScore* score =
          BattleScore::make(BattleScore::kCampaign, reply, -1, CallbackHelper::create(play), RobPlayer());
      tips = BattleLoseConfirmDialog::make();
      ASSERT_TRUE(score && tips);
      shownScore = score;
      // The end callback clears the pointer, so a later abort does not reach a player that has
      // already finished.
      queue = new SequentialUIPlayer(screen, CallbackHelper::create([&] { queue = nullptr; }));
      queue->add(score);
      queue->add(tips.get());
      queue->show(0);
    }));
    engine::Stage::shared().push(BattleScene::scene());
  };
  play();
  ASSERT_TRUE(f.stepUntil([&] { return shownScore.get() && shownScore.get()->parent(); }, 120));
  EXPECT_EQ(shownScore.get()->parseKillResults().size(), 1u);
  shownScore.get()->replayClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return battles == 2; }, 2));
  f.stepFor(1);
  // One second after the replay the tips still have no parent: they were dropped, not merely
  // delayed.
  EXPECT_FALSE(tips->parent());
  ASSERT_TRUE(f.stepUntil([&] { return shownScore.get() && shownScore.get()->parent(); }, 120));
  shownScore.get()->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return tips->parent() != nullptr; }, 2));
  // Confirm moves on to the tips and starts no third battle.
  EXPECT_EQ(battles, 2);
  tips->cancelClicked(nullptr, 0);
  f.stepFor(0.5f);
}
