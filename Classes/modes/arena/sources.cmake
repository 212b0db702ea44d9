# Sources of Classes/modes/arena.
set(GAME_MODES_ARENA_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GankConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LadderCandidateUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LadderScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankWinConfirmDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobCombineResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobFormulaCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobFormulaCombine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobMainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobOutcome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobPlayerCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobPlayersDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobRandomConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobRandomFormulaCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobRandomResultDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobRecipeLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RobResultDialog.cpp)
