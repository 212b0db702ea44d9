# Tests of engine/net.
set(ENGINE_NET_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ContentDecoderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageUnpackerCrashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageUnpackerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsAddressTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsClientTest.cpp)

# The real clients against the in-process local server over loopback sockets.
valemoor_test(engine_net_loopback_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HttpDecodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpLoopbackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackageUpdaterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WsClosingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WsLoopbackTest.cpp
  DEPS engine test_support_devserver devserver
  LABELS threads)
