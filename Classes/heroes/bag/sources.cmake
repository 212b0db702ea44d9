# Sources of Classes/heroes/bag.
set(GAME_HEROES_BAG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BagItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BagScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellConfirmDialog.cpp)
