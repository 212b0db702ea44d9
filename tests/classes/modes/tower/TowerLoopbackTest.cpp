// The tower state the tower's screens share, filled from the local server's tower over loopback.
#include "base/NodeUtil.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "devserver/World.h"
#include "engine/scene/Stage.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAReadyForBattleLayer.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "runtime/ConfirmDialog.h"
#include "tests/classes/modes/ChannelRoad.h"

// The request is sent by hand, without the tower screen, so only loadTowerState fills the statics.
// The callback runs while the frames are stepped, which is why the test waits on answered before
// it reads them.
TEST_F(ChannelRoad, TheTowerStateComesFromTheEnterReply) {
  bool answered = false;
  JsonRequest* request = JsonRequest::create();
  request->setType("CSQ_EnterTower");
  request->setCodec(1);
  request->setData(Json::Value());
  request->setResponseCallback([&](WebSocketDelegate*, JsonResponse* response) {
    // On an error code this leaves only the callback: answered stays false and the wait below
    // fails as well.
    ASSERT_EQ(response->getErrCode(), 0);
    GeocentricAdventureScene::loadTowerState(response->getData());
    answered = true;
  });
  WebSocketDelegate::share()->sendJsonRequest(request);
  ASSERT_TRUE(f.stepUntilReal([&] { return answered; }, 20, 0.001f));
  EXPECT_EQ(GeocentricAdventureScene::_currentCheckPoint, 2);
  EXPECT_FALSE(GeocentricAdventureScene::s_gaBattleUserHeroes.empty());
  ASSERT_EQ(GeocentricAdventureScene::s_gaBattleFriendHeroes.size(), 2u);
  EXPECT_EQ(GeocentricAdventureScene::s_gaBattleFriendHeroes[1].roleName, "Borin");
  // A friend is looked up by the index field of the reply, not by the position in the list, so the
  // index is read from entry 1 first.
  const int index = GeocentricAdventureScene::s_gaBattleFriendHeroes[1].index;
  EXPECT_EQ(GeocentricAdventureScene::getFriendValueByIndex(index)["roleId"].asInt(), 90002);
}

namespace {

// The first node of a kind under the top scene.
template <class T>
T* onTop() {
  // The walk is not cut short, so the check on found keeps the first match. The cast also accepts
  // derived kinds, and the result is null when nothing matches.
  T* found = nullptr;
  forEachInTree(engine::Stage::shared().top(), [&](engine::Node* n) {
    if (!found) found = dynamic_cast<T*>(n);
  });
  return found;
}

}  // namespace

// One pass through a floor: enter the tower, borrow the stranger's hero, fight, dismiss the
// dialogs, follow the lender, then ask the server again what it kept. Later steps need the earlier
// ones, so most of the checks between them are ASSERTs.
TEST_F(ChannelRoad, AFloorFoughtWithABorrowedStrangersHeroThenTheFollowAndHp) {
  start(kSceneSetting);
  bool entered = false;
  JsonRequest* enter = JsonRequest::create();
  enter->setType("CSQ_EnterTower");
  enter->setCodec(1);
  enter->setData(Json::Value());
  enter->setResponseCallback([&](WebSocketDelegate*, JsonResponse* response) {
    GeocentricAdventureScene::loadTowerState(response->getData());
    entered = true;
  });
  WebSocketDelegate::share()->sendJsonRequest(enter);
  ASSERT_TRUE(f.stepUntilReal([&] { return entered; }, 20, 0.001f));
  // The lender is a role of the demo world, so that it can be followed.
  const int stranger = GeocentricAdventureScene::s_gaBattleFriendHeroes[1].index;
  const std::int64_t lender = GeocentricAdventureScene::getFriendValueByIndex(stranger)["roleId"].asInt64();
  EXPECT_TRUE(server->server().run([&](devserver::World& w) { return w.player(lender) != nullptr; }));

  engine::Scene* scene = gm->pushSceneWithID(kSceneGAReadyForBattle, kTransitionFadeBack);
  auto* layer = dynamic_cast<GAReadyForBattleLayer*>(scene->children().front());
  ASSERT_NE(layer, nullptr);
  const Json::Value& floor = GeocentricAdventureScene::floorOf(GeocentricAdventureScene::_currentCheckPoint);
  // A floor's number is one below its check point: at check point 2 this prepares floor 1 against
  // its first team.
  layer->setInfo(GeocentricAdventureScene::_currentCheckPoint - 1, 0, floor["team1"].asInt(), 2);
  f.stepFor(1.0f);
  layer->setButton(stranger);
  ASSERT_TRUE(layer->isStranger());
  layer->heroCell(0)->onClickCheckHero(nullptr);
  f.stepFrames(2);
  layer->friendHeroCell()->onClickCheckHero(nullptr);
  f.stepFrames(2);
  layer->onClickStartBattle(nullptr);
  f.stepFrames(2);
  // The start click raises a question first, and the battle begins only once it is confirmed.
  GADialogue* uncall = onTop<GADialogue>();
  ASSERT_NE(uncall, nullptr) << "every allowed site filled while heroes may be borrowed";
  uncall->onClickConfirm(nullptr);

  ASSERT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneBattle; }, 20, 0.001f));
  BattleScene* battle = nullptr;
  // The predicate assigns battle while testing it, so the pointer is set when the wait succeeds.
  ASSERT_TRUE(f.stepUntil([&] { return (battle = onTop<BattleScene>()) != nullptr; }, 5));
  battle->skipBattle();
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneGAReadyForBattle; }, 30));
  const int won = BattleScene::winState();
  EXPECT_TRUE(won == 1 || won == 3) << won;

  // The queue: the result first, what else the fight brought, then the follow question last.
  GADialogue* invite = nullptr;
  // Each turn closes one dialog, ten at most, so an endless queue fails the test instead of
  // hanging it. The question is left open for the answer below. The frames at the end of a turn
  // let a closed dialog go before the next search.
  for (int shown = 0; shown < 10 && !invite; ++shown) {
    ASSERT_TRUE(f.stepUntil([&] { return onTop<DialogLayer>() != nullptr; }, 5));
    if (BattleScore* score = onTop<BattleScore>())
      score->confirmClicked(nullptr);
    else if ((invite = onTop<GADialogue>()) != nullptr)
      break;
    else if (ConfirmDialog* dialog = onTop<ConfirmDialog>())
      dialog->confirmClicked(nullptr, 32);
    f.stepFrames(3);
  }
  ASSERT_NE(invite, nullptr) << "the InviteFriend question";
  // Answering leads back to the screen below, which may drop the layer's scene, while the next
  // wait still asks the layer. This reference keeps it alive until the test ends.
  engine::Retained<GAReadyForBattleLayer> keep(layer);
  invite->onClickConfirm(nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return !layer->isStranger(); }, 20, 0.001f)) << "followed";
  std::int64_t me = role;
  EXPECT_TRUE(server->server().run([&](devserver::World& w) { return w.player(me)->follows.count(lender) == 1; }));
  // Both accepted outcomes are covered: 1 gives "+hp" and 3 gives "-hp".
  EXPECT_EQ(GAReadyForBattleLayer::endTimeline(won), won == 1 ? "+hp" : "-hp");
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneSetting; }, 30)) << "back to the screen below";
  EXPECT_FALSE(gm->isIndicatorActived());

  // The server kept the floor and the borrowed hero.
  entered = false;
  JsonRequest* again = JsonRequest::create();
  again->setType("CSQ_EnterTower");
  again->setCodec(1);
  again->setData(Json::Value());
  again->setResponseCallback([&](WebSocketDelegate*, JsonResponse* response) {
    // Entry 0 is the floor just fought, and curFriend holds the index of the hero lent for it.
    EXPECT_EQ(response->getData()["towerMsg"][0]["curFriend"].asInt(), stranger);
    entered = true;
  });
  WebSocketDelegate::share()->sendJsonRequest(again);
  ASSERT_TRUE(f.stepUntilReal([&] { return entered; }, 20, 0.001f));
}

TEST_F(ChannelRoad, AResetWhileTheBoxWaitsTakesThePrizeFirst) {
  engine::Retained<engine::Scene> screen(GeocentricAdventureScene::scene());
  ASSERT_NE(GeocentricAdventureScene::s_sharedInstance, nullptr);
  // Fifteen passed floors put the box in waiting on this side only; the server's own run is
  // untouched. That is enough here, since only the order of the requests is checked.
  Json::Value state(Json::objectValue);
  for (int k = 0; k < 15; ++k) state["towerMsg"][k]["status"] = 1;
  GeocentricAdventureScene::loadTowerState(state);
  GeocentricAdventureScene::s_sharedInstance->confirmReset();
  ASSERT_TRUE(
      f.stepUntilReal([&] { return server->log().text().find("CSQ_TowerReset") != std::string::npos; }, 20, 0.001f));
  const std::string log = server->log().text();
  // The log is copied once, so both positions refer to the same text. If the prize was not asked
  // for, find gives npos, the largest value, and the check fails too.
  EXPECT_LT(log.find("CSQ_TowerGetPrize"), log.find("CSQ_TowerReset"));
}
