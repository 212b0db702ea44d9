# Tests of the application's assembly (Classes/app): the loaders and every layout, start-up, the hub.
set(GAME_APP_LAYOUT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GameLoadersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutFilesTest.cpp)

set(GAME_APP_STARTUP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp)

set(GAME_APP_HUB_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ActivityBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HubLoopbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../shop/MeditationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../shop/ThingRulesTest.cpp)
