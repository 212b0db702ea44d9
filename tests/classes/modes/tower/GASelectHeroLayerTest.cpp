// The tower's hero choice over its packaged layout, with the player's cards.
#include <gtest/gtest.h>

#include <json/reader.h>

#include "data/DBTableBase.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TapItem.h"
#include "modes/tower/GAHeroFormationCell.h"
#include "modes/tower/GASelectHeroLayer.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// A test begins with a filled layer on the running scene, six level 1 cards in the player and
// auxiliary sites that are still out of reach. The fixture retains the layer, so it can be read
// for the whole test.
struct GASelectHeroLayerTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
    Json::Value cards;
    Json::Reader().parse(R"({"role": {"level": 1}, "card": [
      {"id": 1, "cardId": 500111, "rarity": 1, "level": 1, "fightPos": 1, "modifyType": 1},
      {"id": 2, "cardId": 500211, "rarity": 1, "level": 1, "modifyType": 1},
      {"id": 3, "cardId": 500311, "rarity": 1, "level": 1, "modifyType": 1},
      {"id": 4, "cardId": 500411, "rarity": 1, "level": 1, "modifyType": 1},
      {"id": 5, "cardId": 500511, "rarity": 1, "level": 1, "modifyType": 1},
      {"id": 6, "cardId": 500112, "rarity": 1, "level": 1, "modifyType": 1}]})",
                         cards);
    User::Self()->LoadFromJson(cards);
    // Sites 21 to 27 open at levels 10 to 70, for example 10 * (23 - 20) = 30 for site 23. The
    // player is level 1, so none is open and five main heroes are enough.
    for (int site = 21; site <= 27; ++site) {
      HeroAuxiliaryFormationPrototype row;
      row.id = site;
      row.openlv = 10 * (site - 20);
      DBTableBase<HeroAuxiliaryFormationPrototype, int>::addData(site, row);
    }
    layer = engine::Retained<GASelectHeroLayer>(GASelectHeroLayer::make());
    ASSERT_NE(layer.get(), nullptr);
    engine::Stage::shared().running()->addChild(layer.get());
    layer->setInfo();
  }
  // touchCard and state take a position in the selection's card list, which need not follow the
  // ids, so a card is named by id and looked up here. The result is -1 when no card has that id.
  int indexOf(int uid) const {
    for (std::size_t i = 0; i < layer->selection().cards().size(); ++i)
      if (layer->selection().cards()[i].id == uid) return int(i);
    return -1;
  }
  engine::Retained<GASelectHeroLayer> layer;
};

}  // namespace

TEST_F(GASelectHeroLayerTest, FiveMainHeroesMakeItReadyAndTheConfirmSendsOnlyThen) {
  ASSERT_NE(layer->grid(), nullptr);
  EXPECT_EQ(layer->grid()->columns(), 5);
  EXPECT_FALSE(layer->confirmButton()->isEnabled());
  EXPECT_TRUE(layer->formationLabel()->isVisible());
  layer->onClickConfirm(nullptr);
  // An unanswered request may be in either count, so the sum must be 0 to show that the early
  // confirm sent nothing.
  EXPECT_EQ(WebSocketDelegate::share()->queuedCount() + WebSocketDelegate::share()->pendingCount(), 0u);
  for (int uid : {1, 2, 3, 4}) layer->touchCard(indexOf(uid));
  layer->touchCard(indexOf(6));  // the type of hero 1: refused
  // Four heroes are chosen at this point, and the refused card stays free for a later choice.
  EXPECT_EQ(layer->selection().state(indexOf(6)), GAHeroSelection::kFree);
  EXPECT_FALSE(layer->formationLabel()->isVisible());
  layer->touchCard(indexOf(5));
  EXPECT_TRUE(layer->selection().ready()) << "every auxiliary site is locked at level 1";
  EXPECT_TRUE(layer->confirmButton()->isEnabled());
  EXPECT_TRUE(layer->finishLabel()->isVisible());
  // Touching a filled site takes its hero out again. Four main heroes are left, so the selection
  // is no longer ready.
  layer->touchSite(0);
  EXPECT_FALSE(layer->confirmButton()->isEnabled());
  EXPECT_TRUE(layer->siteCell(0)->isNull());
}
