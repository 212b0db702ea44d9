set(GAME_SOCIAL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FriendRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialServicesTest.cpp)

# The social models: the message store on a real SQLite file, the search, the chat state and the push handler.
set(GAME_SOCIAL_MODEL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendCheckSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSearchHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialHandlerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldChatHelperTest.cpp)

# The friends screen, its dialogs, the lineup viewer and the chats against the local server over loopback.
set(GAME_SOCIAL_LOOPBACK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FBInviteRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailboxRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldChatRoadTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/HttpProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/SocketProbe.cpp
  ${PROJECT_SOURCE_DIR}/tests/devserver/zone/ZoneClient.cpp)
