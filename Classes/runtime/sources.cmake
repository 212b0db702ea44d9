# Sources of Classes/runtime.
set(GAME_RUNTIME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Exception.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeSpan.cpp)
