# Sources of Classes/heroes/growth.
set(GAME_HEROES_GROWTH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChooseAdvHeroDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChooseMaterialDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAdvanceConfirmLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAdvanceResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAdvanceScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroDetailDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpConfirmLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpResultLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLvUpCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroOverviewScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinTableCell.cpp)
