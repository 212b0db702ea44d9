# Sources of Classes/heroes/equipment.
set(GAME_HEROES_EQUIPMENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EquipChangeUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipChangeUserItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipCombineCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipCombineLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipImproveCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipImproveResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipListCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipListUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipMainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InhibitorCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InhibitorScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapEquipTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapEquipTableCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapModel.cpp)
