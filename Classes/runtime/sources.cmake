# Sources of Classes/runtime.
set(GAME_RUNTIME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AsyncFileLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallbackHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Countdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Exception.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegexHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SequentialUIPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeSpan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWithOnCompleteCallback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueFormat.cpp)
