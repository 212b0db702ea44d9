# Sources of Classes/net.
set(GAME_NET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameHttpObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonPacketx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonResponse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonResponseListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonResponseListeners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetImageSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetTextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenServlet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServletForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGetHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketDelegate.cpp)
