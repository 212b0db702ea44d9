# Sources of Classes/social.
set(GAME_SOCIAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChatHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FBInviteFriendsScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendCheckScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendUseEyeConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendsModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticeScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerDetailedInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortFriends.cpp)
