set(GAME_SHOP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AbstractActivityPaneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfferWallTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopModelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThingsManagerTest.cpp)

# The recharge, VIP, store, achievement and monthly-card screens against scripted replies.
set(GAME_SHOP_SCREEN_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ActivityPanesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActivitySceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstPurchaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LotterySceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyRollerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaySceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedBagAndRefundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPaneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwistedFateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipAndCardTest.cpp)

# The same screens' roads against the local server over loopback.
set(GAME_SHOP_LOOPBACK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/HttpProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/SocketProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/zone/ZoneClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActivityNoticeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActivityRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GachaRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyRollerRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PayRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwistedFateRoadTest.cpp)
