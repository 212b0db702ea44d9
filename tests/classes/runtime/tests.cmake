set(GAME_RUNTIME_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AnimationUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AsyncFileLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallbackHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegexHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SequentialUIPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeSpanTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWithOnCompleteCallbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueFormatTest.cpp)

# Layout glue, dialogs and widgets.
set(GAME_DIALOG_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLoadersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadCCBTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineToolsTest.cpp)
