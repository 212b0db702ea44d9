# Sources of Classes/modes.
include(${CMAKE_CURRENT_LIST_DIR}/arena/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/boss/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/explore/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/maps/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tower/sources.cmake)
set(GAME_MODES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ModeHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModeRequest.cpp
  ${GAME_MODES_ARENA_SOURCES}
  ${GAME_MODES_BOSS_SOURCES}
  ${GAME_MODES_EXPLORE_SOURCES}
  ${GAME_MODES_MAPS_SOURCES}
  ${GAME_MODES_TOWER_SOURCES})
