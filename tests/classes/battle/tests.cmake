set(GAME_BATTLE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BattleSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleTimeNodeTest.cpp)
