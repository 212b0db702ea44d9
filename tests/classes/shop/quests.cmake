# The daily quests, the login rewards, the gift codes, the mileposts and the notice board; the quests also
# against the local server over loopback.
set(GAME_SHOP_QUEST_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../data/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../data/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyQuestRoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyQuestSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftCodeAndBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginRewardsTest.cpp)
