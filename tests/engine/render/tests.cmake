# The drawing pass: its own program, linking the engine and its drawing layer only.
valemoor_test(engine_render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KindsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MissingPicturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PixelProbe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextPainterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TilePainterTest.cpp
  DEPS engine_render)
