# Tests of the own-account dialogs, the rename dialog and the settings screen, against the local server.
set(GAME_ACCOUNT_DIALOG_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AccountDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginAccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NickNameInputLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingSceneTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/libs/tolvask/common/TestConfig.cpp)
