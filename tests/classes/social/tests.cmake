set(GAME_SOCIAL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FriendRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialServicesTest.cpp)
