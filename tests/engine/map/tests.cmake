# Tests of engine/map.
set(ENGINE_MAP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/TileMapTest.cpp)
