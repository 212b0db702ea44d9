# Tests of engine/layout.
set(ENGINE_LAYOUT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/EngineKindsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutDocumentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelinesTest.cpp)

# The checker program on a clean fixture and on one with findings.
add_test(NAME LayoutCheckTool.CleanFileExitsZero
  COMMAND layout-check ${PROJECT_SOURCE_DIR}/tests/fixtures/engine/layout/CCB/Timelines.ccbi)
add_test(NAME LayoutCheckTool.FindingsExitOneWithNodePaths
  COMMAND sh -c "out=$($0 $1); rc=$?; echo \"$out\"; [ $rc -eq 1 ] && echo \"$out\" | grep -q 'Warnings.ccbi: /root: .ColorLayer. has no property'"
    $<TARGET_FILE:layout-check> ${PROJECT_SOURCE_DIR}/tests/fixtures/engine/layout/malformed/Warnings.ccbi)
