# Tests of engine/net.
set(ENGINE_NET_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/HttpServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageUnpackerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsAddressTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsClientTest.cpp)
