# The layout reader, the builder library and timelines.
set(ENGINE_LAYOUT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BuilderRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorLayerBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutFileSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutIssues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineSpecParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timelines.cpp)
