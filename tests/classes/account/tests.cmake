# Tests of Classes/account.
set(GAME_ACCOUNT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ChannelHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformHelperTest.cpp)
