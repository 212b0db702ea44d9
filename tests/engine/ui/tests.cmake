set(ENGINE_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CellListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupLabelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollAreaTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFieldTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMetricsTest.cpp)
