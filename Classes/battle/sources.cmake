# Sources of Classes/battle.
set(GAME_BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BattleFateStartIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleFateStartLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleFateStartLeftCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleFateStartRightCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleSceneSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuffEffectNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FateSkillTransformLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GABattleFateLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroEyeObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleTimeNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenShowLayer.cpp)
