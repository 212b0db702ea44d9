# Sources of Classes/heroes.
set(GAME_HEROES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BagScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipHandbookDetailLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipMainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandbookScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAdvanceScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroFormationLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHandbookDetailLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLevelUpScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroOverviewScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroRarity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InhibitorScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelReplyRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellConfirmDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapModel.cpp)
