# Tests of Classes/account.
set(GAME_ACCOUNT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ChannelHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataEyeAnalystTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerListLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceLinksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoneLoginReplyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoneTablesCrashTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/net/ChannelFixture.cpp)

# The login road and the zone data synchronisation against the local server.
set(GAME_LOGIN_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FirstStartTextsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameChannelFaultsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginChannelFaultsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginFailuresTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoneDataSyncTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../app/PlayerRecordsTest.cpp)
