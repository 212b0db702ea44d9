// The tower state the tower's screens share, filled from the local server's tower over loopback.
#include "modes/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "tests/classes/modes/ChannelRoad.h"

TEST_F(ChannelRoad, TheTowerStateComesFromTheEnterReply) {
  bool answered = false;
  JsonRequest* request = JsonRequest::create();
  request->setType("CSQ_EnterTower");
  request->setCodec(1);
  request->setData(Json::Value());
  request->setResponseCallback([&](WebSocketDelegate*, JsonResponse* response) {
    // A failed assertion returns from this lambda only, leaving answered false, so the wait below
    // fails as well and the test stops there.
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
  // The lookup goes by the hero's own index field, which need not equal its position in the list.
  const int index = GeocentricAdventureScene::s_gaBattleFriendHeroes[1].index;
  EXPECT_EQ(GeocentricAdventureScene::getFriendValueByIndex(index)["roleId"].asInt(), 90002);
}

TEST_F(ChannelRoad, AResetWhileTheBoxWaitsTakesThePrizeFirst) {
  engine::Retained<engine::Scene> screen(GeocentricAdventureScene::scene());
  ASSERT_NE(GeocentricAdventureScene::s_sharedInstance, nullptr);
  Json::Value state(Json::objectValue);
  // Fifteen entries with status 1 put the tower in the state where confirmReset() asks for the
  // prize before it resets.
  for (int k = 0; k < 15; ++k) state["towerMsg"][k]["status"] = 1;
  GeocentricAdventureScene::loadTowerState(state);
  GeocentricAdventureScene::s_sharedInstance->confirmReset();
  ASSERT_TRUE(
      f.stepUntilReal([&] { return server->log().text().find("CSQ_TowerReset") != std::string::npos; }, 20, 0.001f));
  const std::string log = server->log().text();
  // find() returns npos, the largest value, when the prize request is absent, so this one
  // comparison checks both that it was sent and that it came before the reset.
  EXPECT_LT(log.find("CSQ_TowerGetPrize"), log.find("CSQ_TowerReset"));
}
