# Tests of start-up, scene switching, the game manager, function locks, the event bus and the badges.
set(GAME_MANAGER_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BadgeManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionLockTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEventManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicChoiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneSwitchingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSceneTest.cpp)
