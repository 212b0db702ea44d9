# net area of the engine (sources listed explicitly).
set(ENGINE_NET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BeastWsTransport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurlHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurlTransport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageUnpacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageUpdater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WsClient.cpp)
