# Sources of Classes/heroes/formation.
set(GAME_HEROES_FORMATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FateTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationFateFlash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationLineup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationSaveRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAuxiliaryFormationHeroCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAuxiliaryFormationPropertyCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationFateMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationFateMenuCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationFateMenuCellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationHeroSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPickupCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPickupLayer.cpp)
