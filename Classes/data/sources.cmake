# Sources of Classes/data.
set(GAME_DATA_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/KVImageTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KVTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sqlite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteStatement.cpp)
