set(GAME_HEROES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/EquipChangeUserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipDetailTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipImproveResultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipListUITest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationFateFlashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationWidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroDetailDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpSelectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPickupLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroRarityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellConfirmDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapEquipTableTest.cpp)

# The handbooks against the local server's demo world.
set(GAME_HEROES_LOOPBACK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipHandbookDetailLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandbookSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandbookWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookDetailGotListTest.cpp)
