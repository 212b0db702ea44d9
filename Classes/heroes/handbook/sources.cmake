# Sources of Classes/heroes/handbook.
set(GAME_HEROES_HANDBOOK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EquipGotListSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipHandbookCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipHandbookDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipHandbookDetailLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipTargetDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandbookScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroGotListSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookDetailGotList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookDetailLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkillInfoLayer.cpp)
