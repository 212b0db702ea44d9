#pragma once

#include <json/reader.h>

#include <string>

#include "battle/BattleScene.h"
#include "battle/HeroObject.h"
#include "data/BuffPrototype.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"
#include "tests/classes/battle/PackageTables.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

// The packaged battle layouts with a few table rows: hero 500111 (normal attack 1001, skill 2001), NPC 610001
// (normal attack 1001) and the buffs 1 (an effect above the hero), 2 (behind) and 95121 (no effect).
struct BattleFixture : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    // hero layouts are found through the search path, as the game's own list has the layout folder
    battle_testing::useResources(VALEMOOR_SOURCE_DIR, writable.path());
    addRow<HeroPrototype>(R"({"iD": 500111, "rarity": 2, "skill01ID": 1001, "skill02ID": 2001})");
    addRow<NpcPrototype>(
        R"({"iD": 610001, "rarity": 1, "skinName": "0goblin", "animationName": "Hero_Melee", "skill01ID": 1001, "skill02ID": 4002})");
    addRow<BuffPrototype>(R"({"iD": 1, "buffeffect": "Buff_Stun"})");
    addRow<BuffPrototype>(R"({"iD": 2, "buffeffect": "Buff_Poison"})");
    addRow<BuffPrototype>(R"({"iD": 95121, "buffeffect": ""})");
    addRow<SkillPrototype>(R"({"iD": 2001, "skillname": "skillname2001"})");
    loadTexts({{"skillname2001", "Storm"}, {"buffname1", "Stun"}});
  }
  void TearDown() override { BattleScene::setCompletedCallBack(nullptr); }

  static Json::Value json(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
  }
  // A role entry of the script.
  static std::string role(int pos, int id = 500111, int hp = 100, const char* layout = "Hero_Melee") {
    return R"({"pos":)" + std::to_string(pos) + R"(,"dir":)" + (pos > 6 ? "1" : "0") + R"(,"id":)" +
           std::to_string(id) + R"(,"hp":)" + std::to_string(hp) + R"(,"maxHp":200,"skinId":0,"skinName":"0510101",)" +
           R"("animationName":")" + layout + R"(","fate":""})";
  }
  // A script of the roles and the steps after record 0 (each a step object).
  static Json::Value script(const std::string& roles, const std::string& steps, int isWin = 1) {
    std::string value = R"([[{"event":5,"targetRole":[]}])";
    if (!steps.empty()) value += ",[" + replaceAll(steps, "},{\"event\"", "}],[{\"event\"") + "]";
    return json(R"({"isWin":)" + std::to_string(isWin) + R"(,"reason":7,"fightRole":[)" + roles + R"(],"value":)" +
                value + "]}");
  }
  static std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  }

  // Pushes scene 9 for the script on the first numbered layout and steps until the opening has finished.
  BattleScene* open(const Json::Value& s, const char* layout = "BattleScene_1") {
    BattleScene::setSceneCCB(layout);
    BattleScene::setBattleRuntimeData(s);
    engine::Stage::shared().push(BattleScene::scene());
    f.step();
    battle = dynamic_cast<BattleScene*>(engine::Stage::shared().running()->childByTag(BattleScene::kSceneTag));
    EXPECT_TRUE(battle);
    if (battle) {
      EXPECT_TRUE(f.stepUntil([&] { return battle->state() != EBattleState::Idle; }, 5));
    }
    return battle;
  }
  bool stepToEnd(float seconds = 120) {
    return f.stepUntil([&] { return battle->state() == EBattleState::Idle && battle->stepIndex() > 0; }, seconds);
  }
  HeroObject* hero(int site) const { return battle->getHeroByIndex(site - 1); }

  BattleScene* battle = nullptr;
};
