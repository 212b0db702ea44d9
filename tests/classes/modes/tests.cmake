set(GAME_MODES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PvEServerResponseTest.cpp)
