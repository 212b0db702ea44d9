// The where-to-get row over the demo tables: texts, colours, the three-star mark, refusals and where the
// button leads.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "heroes/handbook/HeroHandbookDetailGotList.h"
#include "modes/maps/RegionMapScene.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "tests/classes/heroes/handbook/HandbookWorld.h"

namespace {

const engine::Rgb kBlack{0, 0, 0};
const engine::Rgb kGreen{0, 125, 0};
const engine::Rgb kRed{125, 0, 0};

struct GotListRow : HandbookWorld {
  void SetUp() override {
    HandbookWorld::SetUp();
    row = HeroHandbookDetailGotList::createLayer();
    ASSERT_TRUE(row);
    scene->addChild(row.get());
  }
  static void merge(const std::string& text) {
    Json::Value v;
    ASSERT_TRUE(Json::Reader().parse(text, v)) << text;
    User::Self()->LoadFromJson(v);
  }
  void hero(int config, int index) {
    row->setType(DBTableBase<CardCategoryPrototype, int>::findByID(config));
    row->setLabel(HeroHandbookDetailGotList::kHero, index);
  }
  void equip(int id, int index) {
    row->setType(DBTableBase<EquipBookPrototype, int>::findByID(id));
    row->setLabel(HeroHandbookDetailGotList::kEquip, index);
  }
  engine::TextLabel* text() const { return dynamic_cast<engine::TextLabel*>(row->childByTag(1)); }
  // "1" for each visible: the button, its caption, the mark.
  std::string shown() const {
    std::string out;
    out += row->childByTag(2)->childByTag(1)->isVisible() ? '1' : '0';
    out += row->childByTag(3)->isVisible() ? '1' : '0';
    out += row->childByTag(4)->isVisible() ? '1' : '0';
    return out;
  }
  // The message of the hint the last tap showed; empty without one.
  std::string tapHint() {
    row->onClickEnterMap(nullptr);
    std::string message;
    for (engine::Node* child : engine::Stage::shared().running()->children())
      if (auto* h = dynamic_cast<HintDialog*>(child)) {
        engine::Node* n = h;
        for (int tag : {1, 1, 1}) n = n ? n->childByTag(tag) : nullptr;
        if (auto* label = dynamic_cast<engine::TextLabel*>(n)) message = label->text();
        h->removeFromParent(true);
      }
    return message;
  }
  engine::Retained<HeroHandbookDetailGotList> row;
};

}  // namespace

TEST_F(GotListRow, ATextWayShowsOnlyItsTextInBlack) {
  hero(5001, 0);
  EXPECT_EQ(text()->text(), "Draw in the tavern");
  EXPECT_TRUE(text()->color() == kBlack);
  EXPECT_EQ(shown(), "000");
  equip(400003, 0);
  EXPECT_EQ(text()->text(), "Bought in the shop");
}

TEST_F(GotListRow, MapWaysNameTheMapAndColourItByWhetherItOpens) {
  merge(R"({"pve": [{"modifyType": 1, "pveId": 106, "status": 1, "starPoint": 3}]})");
  hero(5001, 1);  // map 106, cleared with three stars
  EXPECT_EQ(text()->text(), "Dropped on Ashen Fields");
  EXPECT_TRUE(text()->color() == kGreen);
  EXPECT_EQ(shown(), "001");
  hero(5002, 1);  // map 108, behind the unpassed 107
  EXPECT_EQ(text()->text(), "Dropped on Broken Ford");
  EXPECT_TRUE(text()->color() == kRed);
  EXPECT_EQ(shown(), "110");
  hero(5004, 1);  // found on the trial map 1091: never the mark
  EXPECT_EQ(text()->text(), "Found on Trial of Courage");
  EXPECT_EQ(shown(), "110");
  equip(400002, 0);  // map 107, open now that 106 is passed
  EXPECT_EQ(text()->text(), "Dropped on Crow Hill");
  EXPECT_TRUE(text()->color() == kGreen);

  merge(R"({"role": {"mapId": 105}})");  // inside a map: every map is closed, a cleared one keeps its mark
  equip(400002, 0);
  EXPECT_TRUE(text()->color() == kRed);
  hero(5001, 1);
  EXPECT_TRUE(text()->color() == kGreen);
  EXPECT_EQ(shown(), "001");
}

TEST_F(GotListRow, RefusalsComeInsideAMapFirstThenThePreviousMapThenTheLevel) {
  merge(R"({"role": {"mapId": 105, "level": 1}, "pve": [{"modifyType": 1, "pveId": 106, "status": 1}]})");
  hero(5002, 1);  // 108: previous map unpassed too
  EXPECT_EQ(tapHint(), "Finish the map you are on first.");
  merge(R"({"role": {"mapId": 0}})");
  EXPECT_EQ(tapHint(), "Pass the previous map first.");
  // A row once filled for a hero keeps reading the hero row: the equipment needs a row of its own.
  row = HeroHandbookDetailGotList::createLayer();
  scene->addChild(row.get());
  equip(400002, 0);  // 107 at level 1
  EXPECT_EQ(tapHint(), "Your level is too low for this map.");
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), -1) << "no scene change";
}

TEST_F(GotListRow, AChallengeMapOpensTheExploreScreenOnIt) {
  merge(R"({"role": {"level": 9}, "pve": [{"modifyType": 1, "pveId": 102, "status": 1, "starPoint": 1}]})");
  hero(5004, 1);
  row->onClickEnterMap(nullptr);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneExplore);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentMapId(), 1091);
}

TEST_F(GotListRow, ACampaignMapOpensTheWorldMapWithItsRegionAndTheMapChosen) {
  merge(R"({"role": {"level": 6}, "pve": [{"modifyType": 1, "pveId": 107, "status": 1, "starPoint": 1}]})");
  hero(5002, 1);  // map 108 of region 1
  row->onClickEnterMap(nullptr);
  GameManager* manager = GameManager::sharedGameManager();
  EXPECT_EQ(manager->getCurrentSceneId(), kSceneWorldMap);
  EXPECT_EQ(manager->getCurrentRegionId(), 1);
  f.stepFrames(120);
  RegionMapScene* dialog = nullptr;
  for (engine::Node* child : engine::Stage::shared().running()->children())
    if (auto* d = dynamic_cast<RegionMapScene*>(child)) dialog = d;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->getRegionId(), 1);
  EXPECT_EQ(dialog->getSelectedMap(), 108);
  const std::vector<int>& cells = dialog->getMapIds();
  EXPECT_NE(std::find(cells.begin(), cells.end(), 108), cells.end()) << "the chosen map has its button";
}
