# Sources of Classes/net.
set(GAME_NET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NetImageSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetTextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WWWGetHelper.cpp)
