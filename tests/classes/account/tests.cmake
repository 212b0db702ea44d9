# Tests of Classes/account.
set(GAME_ACCOUNT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ChannelHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataEyeAnalystTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceLinksTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/net/ChannelFixture.cpp)
