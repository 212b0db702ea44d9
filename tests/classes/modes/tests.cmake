set(GAME_MODES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GankConfirmTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCompleteWithWinRateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEMiniMapLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEServerResponseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobPlayerTest.cpp)

# The energy and sweep dialogs, partly against the local server.
set(GAME_MODES_DIALOG_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExploreLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExploreHudTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExploreStopsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExploreWalkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionMapSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LadderRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlunderRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SweepLoopbackTest.cpp)
