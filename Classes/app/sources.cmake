# Sources of Classes/app.
set(GAME_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActivityBarDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLoaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneCatalog.cpp)
