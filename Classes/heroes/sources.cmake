# Sources of Classes/heroes.
include(${CMAKE_CURRENT_LIST_DIR}/bag/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/equipment/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/formation/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/growth/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/handbook/sources.cmake)
set(GAME_HEROES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeroRowList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelReplyRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPost.cpp
  ${GAME_HEROES_BAG_SOURCES}
  ${GAME_HEROES_EQUIPMENT_SOURCES}
  ${GAME_HEROES_FORMATION_SOURCES}
  ${GAME_HEROES_GROWTH_SOURCES}
  ${GAME_HEROES_HANDBOOK_SOURCES})
