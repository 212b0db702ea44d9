set(ENGINE_SERVICES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AppConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotifierTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlistValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp)
