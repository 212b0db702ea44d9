// The world boss map, fight screen and encouragement dialog over their packaged layouts, with the model's
// replies handed in directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>

#include "battle/BattleScore.h"
#include "data/BossBasePrototype.h"
#include "data/BossWarPrototype.h"
#include "data/DBTableBase.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/boss/DungeonBattlePoint.h"
#include "modes/boss/DungeonBossEncourage.h"
#include "modes/boss/DungeonBossScene.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/boss/DungeonModel.h"
#include "net/HttpHost.h"
#include "net/JsonResponse.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// Wednesday 2026-01-07 20:10 UTC: inside the window, positions 1 and 2 open, 3 from Friday.
constexpr std::int64_t kWednesday2010 = 1767816600000LL;

// Follows a path of child tags down from the root, so {4, 6, 1} is child 1 of child 6 of child 4.
// A missing step turns the rest of the path into null instead of crashing.
engine::Node* at(engine::Node* root, std::initializer_list<int> tags) {
  engine::Node* node = root;
  for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
  return node;
}

std::string textAt(engine::Node* root, std::initializer_list<int> tags) {
  auto* label = dynamic_cast<engine::TextLabel*>(at(root, tags));
  return label ? label->text() : "<none>";
}

// A missing node fails the test here. Without that check a wrong tag path would return false and
// satisfy every EXPECT_FALSE on it.
bool visibleAt(engine::Node* root, std::initializer_list<int> tags) {
  engine::Node* node = at(root, tags);
  EXPECT_NE(node, nullptr);
  return node && node->isVisible();
}

// Hands the data to any of the model's reply handlers, chosen by member pointer, as a success
// envelope without an error object. The screens then react as they would to a reply from the
// network.
void reply(void (DungeonModel::*handler)(WebSocketDelegate*, JsonResponse*), DungeonModel* model,
           const std::string& data) {
  Json::Value envelope(Json::objectValue);
  envelope["data"] = ManagerFixture::parse(data);
  engine::Retained<JsonResponse> r(new JsonResponse(envelope));
  r->release();
  (model->*handler)(nullptr, r.get());
}

// The caller gives the three boss slots as JSON, 0 meaning an empty slot, and the rest is filled
// in here. Name and description are string ids built from the index, so position 2 shows the text
// registered for dungeonname2.
void addWarRow(int id, int index, int preIndex, int starttime, const char* bosses) {
  Json::Value row = ManagerFixture::parse(bosses);
  row["iD"] = id;
  row["team"] = 1;
  row["index"] = index;
  row["preIndex"] = preIndex;
  row["starttime"] = starttime;
  row["dungeonname"] = "dungeonname" + std::to_string(index);
  row["dungeondescription"] = "dungeondesc" + std::to_string(index);
  row["dungeonRes"] = "Dungeon_Marker" + std::to_string(index);
  row["dungeonIcon"] = "Dungeon_Icon" + std::to_string(index);
  row["battlescene"] = "BattleScene_Boss";
  DBTableBase<BossWarPrototype, int>::addData(id, *BossWarPrototype::createByJson(row));
}

struct DungeonScreens : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    // The daily window is given as bare clock times, so local time must be UTC for 20:10 UTC to
    // fall inside it.
    setenv("TZ", "UTC", 1);
    tzset();
    texts(R"({"1": {"stringId": "dungeonname1", "zh": "Gate"}, "2": {"stringId": "dungeonname2", "zh": "Hall"},
              "3": {"stringId": "error36", "zh": "no gems"}, "4": {"stringId": "error35", "zh": "no items"},
              "5": {"stringId": "error37", "zh": "none left"}})");
    DBTableBase<BossBasePrototype, int>::addData(
        1, *BossBasePrototype::createByJson(parse(R"({"iD": 1, "minrolelv": 10, "begintime": "20:00:00",
          "endtime": "20:30:00", "begindate": "2026-01-01-20:00:00"})")));
    addWarRow(1, 1, 0, 1, R"({"bossid1": 610001, "bossid2": 0, "bossid3": 610010})");
    addWarRow(2, 2, 1, 3, R"({"bossid1": 610002, "bossid2": 610003, "bossid3": 610004})");
    addWarRow(3, 3, 2, 5, R"({"bossid1": 610005, "bossid2": 0, "bossid3": 0})");
    HttpHost::Host()->setClockPair(kWednesday2010, engine::Clock::wallMs());
    // Level 20 passes the minimum of 10 from the schedule row, and the 10 gems are exactly one
    // encouragement at the price set later.
    merge(R"({"role": {"level": 20, "bossWarSceneId": 1, "coin": 10}})");
    start(kSceneSetting);
  }
  // Pushes the scene, lets it run three frames and returns its first child as T. The result is
  // null when the scene is empty or that child has another type, so callers assert on it first.
  template <class T>
  T* screen(engine::Scene* scene) {
    engine::Stage::shared().push(scene);
    f.stepFrames(3);
    return scene->children().empty() ? nullptr : dynamic_cast<T*>(scene->children().front());
  }
  int hints() { return static_cast<int>(onScreenDeep<HintDialog>()); }
  // Counts the nodes of type T in the whole tree of the running scene, because dialogs may hang
  // several levels deep. Scenes lower on the stack are not searched.
  template <class T>
  std::size_t onScreenDeep() {
    std::size_t n = 0;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (dynamic_cast<T*>(node)) ++n;
      for (engine::Node* c : node->children()) walk(c);
    };
    if (engine::Scene* s = engine::Stage::shared().running()) walk(s);
    return n;
  }
};

}  // namespace

TEST_F(DungeonScreens, TheMapSelectsTheFirstOpenPositionAndShowsItsKillersAndWeekday) {
  // Minus one stands for no choice yet. The position is static and outlives a scene, so each test
  // sets it before opening a screen.
  DungeonMapScene::dungeonPos = -1;
  auto* map = screen<DungeonMapScene>(DungeonMapScene::scene());
  ASSERT_NE(map, nullptr);
  // Until the base info arrives, neither the detail panel nor the markers may show.
  EXPECT_FALSE(visibleAt(map, {4}));
  EXPECT_FALSE(visibleAt(map, {3, 1}));
  reply(&DungeonModel::bossBaseSyncCB, map->model(),
        R"({"boss_info": [{"index": 1, "status": 1, "boss_kill": [{"final_kill": "Ann"}, {"final_kill": "Bo"}]}]})");
  // Position 1 is passed and position 2 is open on Wednesday, so the map selects 2 by itself.
  EXPECT_EQ(DungeonMapScene::dungeonPos, 2);
  EXPECT_TRUE(visibleAt(map, {4}));
  EXPECT_EQ(textAt(map, {4, 2}), "Hall");
  EXPECT_EQ(textAt(map, {4, 4}), "周三") << "the day position 2 opens";
  EXPECT_EQ(textAt(map, {4, 5}), "20:00");
  EXPECT_TRUE(dynamic_cast<engine::TapItem*>(at(map, {4, 8, 1}))->isEnabled());
  EXPECT_TRUE(visibleAt(map, {3, 3, 4})) << "position 3 is closed";
  EXPECT_TRUE(visibleAt(map, {3, 3, 5})) << "and locked";

  // Choosing the passed position switches the panel to its two killers. The third name label is
  // hidden, and the fight button is disabled although the position is open today.
  map->bossClicked(1);
  EXPECT_EQ(textAt(map, {4, 6, 1}), "Ann");
  EXPECT_EQ(textAt(map, {4, 6, 2}), "Bo");
  EXPECT_FALSE(visibleAt(map, {4, 6, 3}));
  EXPECT_TRUE(visibleAt(map, {4, 7})) << "passed";
  EXPECT_TRUE(visibleAt(map, {3, 1, 6}));
  EXPECT_FALSE(dynamic_cast<engine::TapItem*>(at(map, {4, 8, 1}))->isEnabled());
  EXPECT_TRUE(visibleAt(map, {3, 1, 3})) << "the selected marker";
  EXPECT_FALSE(visibleAt(map, {3, 2, 3}));
}

TEST_F(DungeonScreens, TheFightScreenFollowsHitPointsCooldownAndRanking) {
  DungeonMapScene::dungeonPos = 1;
  auto* boss = screen<DungeonBossScene>(DungeonBossScene::scene());
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(visibleAt(boss, {2, 1}));
  EXPECT_FALSE(visibleAt(boss, {2, 2})) << "slot 2 has no boss";
  EXPECT_TRUE(visibleAt(boss, {2, 3}));
  // Boss 610001 lives with 500 of 2000 hit points. Boss 610010 is dead and reports 0 of 0, which
  // would divide by zero if the bar took the ratio directly.
  reply(&DungeonModel::bossFightInfoCB, boss->model(),
        R"({"boss_fight_msg": [{"boss_id": 610001, "boss_hp": 500, "boss_max_hp": 2000, "status": 1},
            {"boss_id": 610010, "boss_hp": 0, "boss_max_hp": 0, "status": 0}], "fight_cd": 7,
            "boss_score": [{"rank": 1, "name": "Ann", "score": 90}], "user_score": {"rank": 0}})");
  // The remaining time is shown rounded up, so 7.2 s reads 8 and the label does not reach 0 while
  // the cooldown still runs.
  boss->model()->fightCD = 7.2f;
  boss->updateUI();
  EXPECT_EQ(textAt(boss, {7, 2}), "8");
  EXPECT_TRUE(visibleAt(boss, {7}));
  EXPECT_FALSE(visibleAt(boss, {2, 1, 5, 1})) << "no fight during the cooldown";
  EXPECT_TRUE(visibleAt(boss, {2, 3, 2})) << "the dead boss's mark";
  EXPECT_FALSE(visibleAt(boss, {8}));
  auto* point = dynamic_cast<DungeonBattlePoint*>(at(boss, {2, 1}));
  // The bars are read after a short wait: 500 of 2000 is 25 percent, and 0 of 0 counts as full.
  f.stepFor(0.3f);
  EXPECT_NEAR(point->barPercentage(), 25, 0.01);
  EXPECT_NEAR(dynamic_cast<DungeonBattlePoint*>(at(boss, {2, 3}))->barPercentage(), 100, 0.01) << "0 of 0";
  // Together with the 0.3 s above this makes 7.3 s, just past the cooldown of 7.2 s. The fight
  // button returns for the living boss but not for the dead one.
  f.stepFor(7.0f, 0.1f);
  EXPECT_FALSE(visibleAt(boss, {7}));
  EXPECT_TRUE(visibleAt(boss, {2, 1, 5, 1})) << "the living boss can be fought again";
  EXPECT_FALSE(visibleAt(boss, {2, 3, 5, 1}));

  boss->rankClicked(nullptr);
  // The rank 0 in the first reply means the player is not ranked, so the own row stays hidden.
  EXPECT_FALSE(visibleAt(boss, {6, 4})) << "no own rank";
  EXPECT_EQ(boss->model()->battleScores.size(), 1u);
  // Both bosses are now dead, which shows the finished mark and removes the fight button. The own
  // rank arrives in the same reply and fills the open ranking.
  reply(&DungeonModel::bossFightInfoCB, boss->model(),
        R"({"boss_fight_msg": [{"boss_id": 610001, "status": 0}, {"boss_id": 610010, "status": 0}],
            "user_score": {"rank": 4, "score": 30}})");
  EXPECT_TRUE(visibleAt(boss, {8})) << "every boss is dead";
  EXPECT_FALSE(visibleAt(boss, {2, 1, 5, 1}));
  EXPECT_EQ(textAt(boss, {6, 4}), "4");
  EXPECT_EQ(textAt(boss, {6, 5}), "30");
}

TEST_F(DungeonScreens, TheEncouragementChecksPricesAndClosesItselfAtTheLimit) {
  WorldParPrototype& par = WorldParPrototype::shared();
  par.bosswaraddtimes = 5;
  par.bosswaraddprice = 10;
  par.bosswaradditemnumber = 1;
  par.bosswaraddeffect = 5;
  DungeonMapScene::dungeonPos = 1;
  auto* boss = screen<DungeonBossScene>(DungeonBossScene::scene());
  ASSERT_NE(boss, nullptr);
  // Four of five encouragements are used, so one more is allowed and the dialog opens showing 4
  // times 5 percent.
  boss->model()->powerCount = 4;
  boss->encourageClicked(nullptr);
  f.stepFrames(2);
  ASSERT_EQ(onScreenDeep<DungeonBossEncourage>(), 1u);
  DungeonBossEncourage* dialog = nullptr;
  // The dialog is a direct child of the fight screen, so a flat search finds it.
  for (engine::Node* c : boss->children())
    if (auto* d = dynamic_cast<DungeonBossEncourage*>(c)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textAt(dialog, {1, 5}), "20%");
  dialog->itemClicked(nullptr);
  EXPECT_EQ(hints(), 1) << "no items: error35";
  // A price of 10 against 10 gems must pass. A comparison that asked for more than the price would
  // raise a second hint here.
  dialog->gemClicked(nullptr);
  EXPECT_EQ(hints(), 1) << "exactly the price in gems: sent";
  // The fifth encouragement reaches the limit. The count and the bonus of 25 percent update at
  // once, on the dialog and on the screen behind it, and the dialog leaves after its animation.
  reply(&DungeonModel::bossWarPowerCB, boss->model(), R"({"power_count": 5, "coin": 0, "gold": 0, "item_num": 0})");
  EXPECT_EQ(textAt(dialog, {1, 3}), "5");
  EXPECT_EQ(textAt(boss, {9}), "25%");
  f.stepFor(1.0f);
  EXPECT_EQ(onScreenDeep<DungeonBossEncourage>(), 0u) << "closed after HurtUp at the limit";
  // At the limit no dialog opens and a hint appears instead. It is the one counted, since the
  // first hint was removed together with the dialog.
  boss->encourageClicked(nullptr);
  EXPECT_EQ(hints(), 1) << "error37 (the earlier tip went with the dialog)";
}

TEST_F(DungeonScreens, TheEndOfAFightQueuesTheResultThenTheLevelUpThenTheDrops) {
  DungeonMapScene::dungeonPos = 1;
  auto* boss = screen<DungeonBossScene>(DungeonBossScene::scene());
  ASSERT_NE(boss, nullptr);
  // The player is level 20, so a level of 19 before the fight makes this a level-up.
  boss->model()->levelBeforeFight = 19;
  boss->model()->fightResult = parse(R"({"fightMsg": {"reason": 100}, "drop": {"gold": 5}})");
  // Ending a fight returns from the battle to the screen below, so a scene must lie on top for it
  // to leave.
  engine::Stage::shared().push(engine::Scene::create());  // the battle
  f.stepFrames(3);
  boss->OnBattleEnd(false);
  f.stepFor(1.5f);  // the fade back
  // The result dialog alone is on screen. Both dialogs at once would mean that the queue no longer
  // waits for the first to close.
  EXPECT_EQ(onScreenDeep<BattleScore>(), 1u) << "the result dialog first";
  EXPECT_EQ(onScreenDeep<ConfirmDialog>(), 0u) << "the level-up waits behind it";
}
