# Sources of Classes/heroes.
set(GAME_HEROES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeroRarity.cpp)
