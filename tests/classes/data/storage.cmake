# Tests of the local database in Classes/data.
set(GAME_STORAGE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/KVImageTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KVTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteEntityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreCrashTest.cpp)
