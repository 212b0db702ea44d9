set(GAME_RUNTIME_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PvEDialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroRarityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SequentialUIPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWithOnCompleteCallbackTest.cpp)

# Layout glue, dialogs and widgets.
set(GAME_DIALOG_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DroppedItemConfirmDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemWidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUpConfirmDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatingStarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineToolsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetsTest.cpp)
