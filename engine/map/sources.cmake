# Tile maps read from TMX files.
set(ENGINE_MAP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MapObjectGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TmxReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TmxTileData.cpp)
