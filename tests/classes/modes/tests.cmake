set(GAME_MODES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PvEServerResponseTest.cpp)
