set(GAME_HEROES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/EquipChangeUserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipDetailTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipImproveResultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroRarityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellConfirmDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapEquipTableTest.cpp)
