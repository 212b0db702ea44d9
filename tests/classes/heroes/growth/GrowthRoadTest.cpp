// The hero growth screens against the local server's demo world over loopback: each request changes the
// server's state and, through the reply, the player object.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "account/NickNameInputLayer.h"
#include "base/LoadCCB.h"
#include "data/HeroEvoPrototype.h"
#include "data/HeroExpPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/Timelines.h"
#include "heroes/bag/BagScene.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/heroes/DemoServerFixture.h"
#include "tests/classes/heroes/ShownTexts.h"
#include "tests/support/JsonSame.h"

namespace {

// Fills the client's tables on top of the running demo server. The client predicts costs and
// levels from these rows while the server works with its own data, so the tests hold only as long
// as the two agree.
struct GrowthRoad : DemoServerFixture {
  // The base goes first, as the rows are added to the world it sets up. A fatal failure in here
  // makes gtest skip the test body.
  void SetUp() override {
    DemoServerFixture::SetUp();
    // The demo's skin rows of the hero type 5003.
    addRow<HeroSkinPrototype>(R"({"iD": 800301, "cardID": 5003, "skinName": "borin", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a"})");
    addRow<HeroSkinPrototype>(R"({"iD": 800302, "cardID": 5003, "skinName": "borin_iron", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a", "ba_AR_P": 0.05, "price": 120, "vipBuy": 1})");
    // The demo's experience table, its role row and world parameters, as the client downloads them.
    std::ifstream file(std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/package/card_exp.json");
    std::stringstream text;
    text << file.rdbuf();
    Json::Value rows;
    ASSERT_TRUE(testing_support::jsoncppRead(text.str().c_str(), text.str().size(), rows));
    // addRow() takes a row as JSON text, so each parsed element is written back to a string.
    for (const auto& row : rows) addRow<HeroExpPrototype>(Json::FastWriter().write(row));
    RoleExpPrototype role;
    role.npclv = 5;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    // These parameters live in one shared object that the screens read, so they must be set before
    // a screen makes a prediction.
    WorldParPrototype& par = WorldParPrototype::shared();
    par.maxgreencardlv = 10;
    par.maxbluecardlv = 15;
    par.cardlvpar = 10;
    par.cardUpgradeArg = 200;
  }
};

}  // namespace

// Buys a skin and then wears it, two requests in a row. Each reply is awaited through the client's
// skin bag before the server's values are compared.
TEST_F(GrowthRoad, BuyAndWearASkin) {
  engine::Retained<HeroSkinScene> screen(dynamic_cast<HeroSkinScene*>(loadCCB(HeroSkinScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  screen->setCard(User::Self()->getCardByUID(3));
  ASSERT_EQ(screen->wornSkin(), 800301);
  // Skins open at level 15, on the server as on the client.
  server->server().run([](devserver::World& w) { w.player(kDemoRole)->role["level"] = 15; });
  const std::int64_t gems = serverRole("coin");

  screen->selectSkin(800302);
  ASSERT_TRUE(screen->useButton()->isEnabled());
  screen->requestBuySkin(800302);
  // The reply arrives while frames are stepped, so the bag is polled. Once the skin is there, the
  // price of 120 must have left both the server's role and the client's player.
  ASSERT_TRUE(waitUntil([] { return SkinBag::Self()->hasSkin(5003, 800302); }));
  EXPECT_EQ(serverRole("coin"), gems - 120);
  EXPECT_EQ(User::Self()->coin, gems - 120);

  screen->useClicked(nullptr);  // owned now: wears it
  ASSERT_TRUE(waitUntil([] { return SkinBag::Self()->curEquipID(5003) == 800302; }));
  EXPECT_EQ(screen->wornSkin(), 800302);
  // The server stores skins under an entry id, not the skin id, so the entry is looked up in the
  // client's list first. If it were not found, entry would stay 0 and the status check would fail.
  int entry = 0;
  for (const CardSkin& s : SkinBag::Self()->getSkinList(5003))
    if (s.skinId == 800302) entry = s.id;
  // Only one of these two skins may be worn: the new entry has status 1 and the earlier one drops
  // to 0.
  EXPECT_EQ(serverElement("skin", entry)["status"].asInt(), 1);
  EXPECT_EQ(serverElement("skin", 3)["status"].asInt(), 0) << "the type's previous skin";
}

// The client computes the new level, the leftover experience and the gold cost before sending. The
// server computes them again from the chosen cards, and this test ties the two results together.
TEST_F(GrowthRoad, ALevelUpLandsWhereTheScreenPredicted) {
  engine::Retained<HeroLevelUpScene> screen(dynamic_cast<HeroLevelUpScene*>(loadCCB(HeroLevelUpScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  screen->setDefaultCard(5);
  // firstNpc() is the list index where the soul cards begin. The touches take that card and the
  // three from offset 2 on, skipping offset 1.
  const int first = screen->selection().firstNpc();
  for (int i : {first, first + 2, first + 3, first + 4}) screen->cellTouched(i);  // one blue and three green souls
  ASSERT_EQ(screen->selection().foods().size(), 4u);
  // A copy is taken because the reply overwrites the player's card. The prediction has to start
  // from the state before the request.
  const Card before = User::Self()->getCardByUID(5);
  const int added = screen->calculateExp();
  const HeroLevelUpSelection::Prediction predicted = HeroLevelUpSelection::predict(before, added);
  // The wait below ends when the level changes, so the chosen souls must be worth at least one
  // level or it could not succeed.
  ASSERT_GT(predicted.level, before.level);
  const std::int64_t gold = serverRole("gold");

  screen->requestLevelUp();
  ASSERT_TRUE(waitUntil([&] { return User::Self()->getCardByUID(5).level != before.level; }));
  const Json::Value stored = serverElement("card", 5);
  EXPECT_EQ(stored["level"].asInt(), predicted.level);
  EXPECT_EQ(stored["exp"].asInt(), predicted.remaining);
  EXPECT_EQ(User::Self()->getCardByUID(5).exp, predicted.remaining);
  EXPECT_EQ(serverRole("gold"), gold - HeroLevelUpSelection::cost(added));
  EXPECT_EQ(User::Self()->gold, serverRole("gold"));
  // Green souls are one stack under entry 6, so eating them lowers its count: 5 - 3 = 2.
  EXPECT_EQ(serverElement("card", 6)["num"].asInt(), 2) << "three of five green souls eaten";
}

TEST_F(GrowthRoad, AnAdvanceWithTwoCrystals) {
  addRow<HeroEvoPrototype>(R"({"cardId": 500311, "evoCoinCost": 1000, "evoTarget": 500312,
    "materials": [{"id": 5003, "level": 5}], "maxevolv": 3, "mincardlv": 10})");
  WorldParPrototype& par = WorldParPrototype::shared();
  // One crystal replaces one material card here, so filling both slots costs two.
  par.universalid = 100010;
  par.universalnum1 = 1;
  // Hero 3 reaches the advance's minimum level on both sides.
  server->server().run([](devserver::World& w) { w.player(kDemoRole)->keyed["card"][3]["level"] = 10; });
  // The server's changed card is loaded into the player through the same LoadFromJson() call that
  // other player data uses. Level 10 just meets the row's mincardlv of 10.
  Json::Value raised;
  raised["card"][0] = serverElement("card", 3);
  raised["card"][0]["modifyType"] = 1;
  User::Self()->LoadFromJson(raised);

  engine::Retained<HeroAdvanceScene> screen(dynamic_cast<HeroAdvanceScene*>(loadCCB(HeroAdvanceScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  screen->setDefaultCard(3);
  ASSERT_EQ(screen->state(), EOperationState::ChooseMaterials);
  // Index 0 is the crystal entry, and each touch fills one more slot with it. In the request, 3 is
  // the hero, the two zeros are slots paid with crystals, and item 1 says that crystals are used.
  screen->materialSource().touchIndex(0);
  screen->materialSource().touchIndex(0);
  EXPECT_EQ(screen->requestJson(), R"({"cards":[3,0,0],"item":1})");
  const std::int64_t gold = serverRole("gold");
  screen->requestSwallow();
  ASSERT_TRUE(waitUntil([] { return User::Self()->getCardByUID(3).cardId == 500312; }));
  EXPECT_EQ(serverElement("card", 3)["cardId"].asInt(), 500312);
  EXPECT_EQ(serverElement("card", 3)["rarity"].asInt(), 2);
  EXPECT_EQ(serverRole("gold"), gold - 1000);
  EXPECT_EQ(User::Self()->getAdvCrystalNum(), 1);
  EXPECT_EQ(serverElement("item", 5)["itemNum"].asInt(), 1);
  // The screen keeps the hero from before and after the advance, type 500311 and then 500312 under
  // the same uid, although it has already gone back to choosing a hero.
  EXPECT_EQ(screen->after().id, 3);
  EXPECT_EQ(screen->before().cardId, 500311);
  EXPECT_EQ(screen->state(), EOperationState::ChooseHero);
}

TEST_F(GrowthRoad, TheBagUsesAnEnergyItemAndAPackageAndSellsAStack) {
  // These rows decide what the bag lists: 100010 has showtype 2 and does not appear in the order
  // checked below, while the kinds with showtype 1 and 4 do.
  for (const char* row : {R"({"iD": 100001, "itemName": "I", "price": 50, "useType": 3, "showtype": 1})",
                          R"({"iD": 100002, "itemName": "I", "price": 150, "useType": 3, "showtype": 1})",
                          R"({"iD": 100003, "itemName": "I", "price": 0, "useType": 8, "showtype": 1})",
                          R"({"iD": 100004, "itemName": "I", "price": 20, "useType": 4, "showtype": 4})",
                          R"({"iD": 100010, "itemName": "I", "price": 100, "useType": 0, "showtype": 2})"})
    addRow<ItemPrototype>(row);
  WorldParPrototype::shared().itemsale = 0.5f;
  loadTexts({{"itemused100001", "Refreshed"}, {"error10", "Used"}});
  engine::Retained<BagScene> bag(
      dynamic_cast<BagScene*>(loadCCB(BagScene::kLayout, "BagScene", BagSceneBuilderLoader::loader())));
  ASSERT_NE(bag.get(), nullptr);
  scene->addChild(bag.get());
  std::vector<int> order;
  for (const Item& item : bag->items()) order.push_back(item.itemId);
  EXPECT_EQ(order, (std::vector<int>{100003, 100004, 100001, 100002})) << "shown kinds, rename ticket first";

  const std::int64_t energy = serverRole("energy");
  // The bag is busy from the request until its reply. The second use must be dropped, so one
  // item's 20 energy is gained, not 40.
  bag->useItem(User::Self()->getItemByProtoID(100001));
  EXPECT_TRUE(bag->isBusy());
  bag->useItem(User::Self()->getItemByProtoID(100001));  // ignored while the first is pending
  ASSERT_TRUE(waitUntil([&] { return !bag->isBusy(); }));
  EXPECT_EQ(User::Self()->getItemByProtoID(100001).itemNum, 4);
  EXPECT_EQ(serverRole("energy"), energy + 20);
  EXPECT_EQ(User::Self()->energy, serverRole("energy"));
  EXPECT_TRUE(showsText(bag.get(), "Refreshed")) << "no drop: the item's own text";

  const std::int64_t gold = serverRole("gold");
  // The package pays 500 gold and drops one energy item, which brings that stack from 4 back to 5.
  // Both come from the server's reply.
  bag->useItem(User::Self()->getItemByProtoID(100004));
  ASSERT_TRUE(waitUntil([&] { return !bag->isBusy(); }));
  EXPECT_EQ(User::Self()->getItemByProtoID(100004).itemNum, 1);
  EXPECT_EQ(serverRole("gold"), gold + 500);
  EXPECT_EQ(User::Self()->gold, serverRole("gold"));
  EXPECT_EQ(User::Self()->getItemByProtoID(100001).itemNum, 5) << "the pouch's drop";
  // The opening animation is not exposed by the bag, so it is found as the child whose running
  // timeline is the default one. Children without timelines give null and are skipped.
  engine::Node* animation = nullptr;
  for (engine::Node* child : bag->children()) {
    engine::Timelines* t = engine::Timelines::of(child);
    if (t && t->running() == "Default Timeline") animation = child;
  }
  ASSERT_NE(animation, nullptr) << "the package opens first";
  // Reward dialogs are children of the scene, not of the bag. None may be visible while the
  // package is still opening; after that the clock is stepped until one appears.
  auto rewardsShown = [&] {
    for (engine::Node* n : scene->children())
      if (dynamic_cast<ConfirmDialog*>(n) && n->isVisible()) return true;
    return false;
  };
  EXPECT_FALSE(rewardsShown());
  EXPECT_TRUE(f.stepUntil(rewardsShown, 3)) << "then the reward dialogs";

  // A sale takes the whole stack: the server's entry disappears and the client then reports a
  // count of 0. The price of 150 at a sale rate of 0.5 gives the 75 added to the package's 500.
  bag->sellItem(User::Self()->getItemByProtoID(100002));
  ASSERT_TRUE(waitUntil([&] { return !bag->isBusy(); }));
  EXPECT_EQ(User::Self()->getItemByProtoID(100002).itemNum, 0);
  EXPECT_TRUE(serverElement("item", 2).isNull());
  EXPECT_EQ(serverRole("gold"), gold + 500 + 75);
  EXPECT_EQ(User::Self()->gold, serverRole("gold"));
  order.clear();
  for (const Item& item : bag->items()) order.push_back(item.itemId);
  EXPECT_EQ(order, (std::vector<int>{100003, 100004, 100001})) << "rebuilt from the reply";

  bag->useItem(User::Self()->getItemByProtoID(100003));  // a rename ticket opens the rename dialog
  NickNameInputLayer* rename = nullptr;
  for (engine::Node* child : bag->children())
    if (auto* r = dynamic_cast<NickNameInputLayer*>(child)) rename = r;
  ASSERT_NE(rename, nullptr);
  // The rename dialog holds the bag busy just as a pending request does, so cancelling has to
  // release it or no further item could be used.
  EXPECT_TRUE(bag->isBusy());
  rename->cancellClicked(nullptr);
  EXPECT_TRUE(f.stepUntil([&] { return !bag->isBusy(); }, 1)) << "cancel frees the bag";
}

// Runs a level-up under the faults of the shared fault runner, which gets the route to match, a
// function that starts the request and one that clears up afterwards.
TEST_F(GrowthRoad, EveryTransferFaultOfALevelUpEndsCleanly) {
  engine::Retained<HeroLevelUpScene> screen;
  road_faults::Road road;
  road.route = devserver::Match::servlet("UpgradeCardServlet");
  // Builds a whole screen and chooses one soul each time it is called, so every run starts from a
  // fresh selection. The ASSERTs leave only this lambda, not the test.
  road.post = [&] {
    screen = engine::Retained<HeroLevelUpScene>(dynamic_cast<HeroLevelUpScene*>(loadCCB(HeroLevelUpScene::kLayout)));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
    screen->setDefaultCard(5);
    screen->cellTouched(screen->selection().firstNpc());
    ASSERT_EQ(screen->selection().foods().size(), 1u);
    screen->requestLevelUp();
  };
  // The screen is held outside both lambdas, so it stays alive for the request and can be taken
  // off the scene here.
  road.after = [&](bool) { screen->removeFromParent(); };
  road.role = kDemoRole;
  road_faults::run(f, *server, road);
  // How many level-ups took effect depends on the faults, so no fixed number is expected; client
  // and server only have to agree.
  EXPECT_EQ(User::Self()->getCardByUID(5).exp, serverElement("card", 5)["exp"].asInt());
}

// One bag serves the whole run, unlike the level-up screen above. It must be free again after each
// request, because a busy bag ignores useItem() and the next request would never be sent.
TEST_F(GrowthRoad, EveryTransferFaultOfTheBagsUseEndsCleanly) {
  addRow<ItemPrototype>(R"({"iD": 100001, "itemName": "I", "price": 50, "useType": 3, "showtype": 1})");
  loadTexts({{"itemused100001", "Refreshed"}});
  engine::Retained<BagScene> bag(
      dynamic_cast<BagScene*>(loadCCB(BagScene::kLayout, "BagScene", BagSceneBuilderLoader::loader())));
  ASSERT_NE(bag.get(), nullptr);
  scene->addChild(bag.get());
  road_faults::Road road;
  road.route = devserver::Match::servlet("UseItemServlet");
  road.post = [&] { bag->useItem(User::Self()->getItemByProtoID(100001)); };
  road.after = [&](bool) { EXPECT_FALSE(bag->isBusy()); };
  road.role = kDemoRole;
  road_faults::run(f, *server, road);
  EXPECT_EQ(User::Self()->energy, serverRole("energy"));
}
