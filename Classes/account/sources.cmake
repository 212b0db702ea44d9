# Sources of Classes/account.
set(GAME_ACCOUNT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChannelHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChannelHelperAndroid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataEyeAnalyst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LatestServersDataSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerListLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoneDataSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoneLoginReply.cpp)

# The own-account dialogs, the rename dialog and the settings screen's button.
list(APPEND GAME_ACCOUNT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AccountDialogsHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountInputLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountMainLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountTipsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BindMailLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditBoxUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NickNameInputLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecoverPasswordLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingItem.cpp)
