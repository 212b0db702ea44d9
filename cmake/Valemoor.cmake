# Shared helpers for the project's targets.

# valemoor_library(name SOURCES ... DEPS ...): a static library whose headers are included from the repo root.
function(valemoor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# valemoor_links(out targets lib): out is true when one of the targets is lib or links it, directly or through
# the libraries it links.
function(valemoor_links out targets lib)
  set(queue ${targets})
  set(seen "")
  while(queue)
    list(POP_FRONT queue t)
    if(t STREQUAL lib)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${property})
      if(libs)
        list(APPEND queue ${libs})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# valemoor_test(name SOURCES ... DEPS ... [SUPPORT lib] [LABELS ...]): a GoogleTest program; every case is its own
# CTest entry and process, carrying the labels. Its main (tests/support/TestMain.cpp) takes down what the
# process keeps after each test, so the program also passes run whole. SUPPORT names the harness library
# (default test_support, which links the engine). The label "threads" marks programs whose tests run worker
# threads (scripts/test-tsan.sh), and the target threaded_tests builds them.
function(valemoor_test name)
  cmake_parse_arguments(ARG "" "SUPPORT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT test_support)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Each layer the program links takes down what it keeps after each test (tests/support/Takedown.h).
  set(takedown test_main)
  foreach(layer platform tolvask game)
    valemoor_links(linked "${ARG_SUPPORT};${ARG_DEPS}" ${layer})
    if(linked)
      list(APPEND takedown test_takedown_${layer})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_DEPS} ${takedown} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VALEMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VALEMOOR_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(properties ENVIRONMENT "TZ=UTC" TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  # The ThreadSanitizer build makes only these (tests/CMakeLists.txt).
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  set_property(GLOBAL APPEND PROPERTY VALEMOOR_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()
