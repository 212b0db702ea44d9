# Sources of Classes/modes.
set(GAME_MODES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BushActivity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeAreaScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatRankScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonActivityScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonBossScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DungeonMapScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExploreScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GAInviteFriendsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GAReadyForBattleLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeocentricAdventureScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LadderScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEServerResponse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobMainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMapScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayer.cpp)
