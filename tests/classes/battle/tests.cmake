set(GAME_BATTLE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BattleSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleTimeNodeTest.cpp)
set(GAME_BATTLE_REPLAY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BattleReplayTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/fight/DemoFights.cpp)
