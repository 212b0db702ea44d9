# Tests of Classes/net.
set(GAME_NET_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ChannelFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHttpObjectLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonRequestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetImageSpriteTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetTextureCacheLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetTextureCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserModelLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketDelegateLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketDelegateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGetLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGetTest.cpp)
