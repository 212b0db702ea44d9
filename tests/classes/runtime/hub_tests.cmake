# Tests of the hub screen and the tutorials.
set(GAME_HUB_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/TutorialConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialTest.cpp)
