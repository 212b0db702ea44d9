# Tests of the toolkit (Classes/base).
set(GAME_BASE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AsyncFileLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallbackHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonValueReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadCCBTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegexHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeSpanTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueFormatTest.cpp)
