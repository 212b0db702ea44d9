set(GAME_SOCIAL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FriendRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialServicesTest.cpp)

# The social models: the message store on a real SQLite file, the search, the chat state and the push handler.
set(GAME_SOCIAL_MODEL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../net/ChannelFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSearchHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialHandlerTest.cpp)
