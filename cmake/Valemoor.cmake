# Shared helpers for the project's targets.

# valemoor_library(name SOURCES ... DEPS ...): a static library whose headers are included from the repo root.
function(valemoor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# valemoor_test(name SOURCES ... DEPS ... [SUPPORT lib] [LABELS ...]): a GoogleTest program; every case is its own
# CTest entry and process, carrying the labels. SUPPORT names the harness library (default test_support, which
# links the engine). The label "threads" marks programs whose tests run worker threads (scripts/test-tsan.sh).
function(valemoor_test name)
  cmake_parse_arguments(ARG "" "SUPPORT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT test_support)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VALEMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VALEMOOR_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(properties ENVIRONMENT "TZ=UTC" TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
