# Sources of Classes/account.
set(GAME_ACCOUNT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LoginScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingScene.cpp)
