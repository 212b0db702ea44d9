set(GAME_DATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ActivityPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerNoticeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BossBasePrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BossWarPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContinueRewardPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DBTableBaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyQuestRewardPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropWaysTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipAttributeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EquipPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FateSystemHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FateSystemPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixtureTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormationPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormulaCombinePrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GenericItemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroEvoPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroExpPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSkinPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/L10NPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PayPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PveAllPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadJsonValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleExpPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowReadingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarRewardPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldParPrototypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZonePrototypeTest.cpp)

# The player object, its owned things and the static-data loader.
list(APPEND GAME_DATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PrototypeLoaderTest.cpp)
