set(GAME_MODES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CombatRankModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCompleteWithWinRateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEMiniMapLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEServerResponseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TowerStateTest.cpp)

# The energy and sweep dialogs, partly against the local server.
set(GAME_MODES_DIALOG_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonScreensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SweepLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BushActivityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeAreaSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatRankCellsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatRankLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/HttpProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/SocketProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/zone/ZoneClient.cpp)
