/*
 * Checks how server replies are merged into the one shared player: which members replace, which
 * add up and which are ignored. Most tests load a player fixture, merge small JSON replies over it
 * and read the result through the player's getters. FakeUserContext supplies the clock, so
 * relative times in a reply can be compared exactly as absolute seconds. The later tests feed
 * wrong types and odd shapes, which must leave the old state in place and write warnings instead
 * of throwing.
 */
#include "data/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <json/value.h>

#include "base/GameNames.h"
#include "data/SkinBag.h"
#include "engine/services/Notifier.h"
#include "tests/classes/data/FakeUserContext.h"
#include "tests/classes/data/PlayerTesting.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;
using testing_support::LogCapture;

namespace {

// Counts the posts of one notification name while alive.
class PostCounter {
 public:
  explicit PostCounter(const char* name) {
    // The callback holds a pointer to this counter, so the registration must not outlive it. The
    // target is already made here, because member initialisers run before the constructor body.
    engine::Notifier::shared().observe(_target, name, [this](engine::RefCounted*) { ++count; });
  }
  ~PostCounter() {
    // The observers are removed while the target is still held, since the target is the key they
    // are found by.
    engine::Notifier::shared().removeAll(_target);
    _target->release();
  }
  int count = 0;

 private:
  engine::RefCounted* _target = new engine::RefCounted();  // made with the one reference released above
};

// A hero element with many of its stats but without "exp", which lets the last test see the
// default of a value that was not sent.
const char* const kHero = R"({"modifyType": 1, "id": 7001, "cardId": 500111, "rarity": 1, "level": 12, "fightPos": 2,
                             "hp": 1100, "ad": 90, "as": 0.7, "ccd": 1.5, "fate": "1,2", "fightValue": 2600})";

}  // namespace

TEST(UserMerge, NewPlayerFixtureFillsTheRoleAndNothingElse) {
  FakeUserContext context;
  EXPECT_TRUE(user().isNull());
  user().LoadFromJson(jsonCppFixture("players/new.json"));
  EXPECT_FALSE(user().isNull());
  EXPECT_EQ(user().roleName, "Newbie");
  EXPECT_EQ(user().level, 1);
  EXPECT_EQ(user().gold, 1000);
  EXPECT_TRUE(user().canDailyReward());
  EXPECT_FALSE(user().canRecoverEnergy(0));
  EXPECT_FALSE(user().canRewardCNY(0));
  // Arena times are kept as absolute seconds, while the context clock counts milliseconds, hence
  // the division. The reward time lies one day of 86400 seconds ahead.
  EXPECT_EQ(user().getArenaChallengeTimestamp(), context.nowMs / 1000);
  EXPECT_EQ(user().getArenaRewardTimestamp(), context.nowMs / 1000 + 86400);
  EXPECT_TRUE(user().getAllCards().empty());
  EXPECT_TRUE(user().getItems().empty());
  EXPECT_TRUE(user().getNotices().empty());
  // With no map record at all, map 99 already counts as passed while map 100 does not.
  EXPECT_FALSE(user().hasPassedMap(100));
  EXPECT_TRUE(user().hasPassedMap(99));
}

TEST(UserMerge, SeasonedPlayerFixtureFillsEveryCollectionInKeyOrder) {
  FakeUserContext context;
  // Made before the load so that the load's own post is counted. Three notices arrive in one list
  // and give one post, not three.
  PostCounter notices(notification::kRoleNoticesUpdated);
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  EXPECT_EQ(user().roleId, 100107);
  EXPECT_EQ(user().vipLevel, 2);
  EXPECT_EQ(user().limitTime, 1767312000);
  // The fixture's arena time is an offset from the moment of the merge, here 600 seconds, and is
  // stored as a point in time.
  EXPECT_EQ(user().getArenaChallengeTimestamp(), context.nowMs / 1000 + 600);
  // Cards are split by kind into two lists, each in id order, while getCardByUID finds a card by
  // its id.
  EXPECT_EQ(idsOf(user().getCards()), (std::vector<int>{7001, 7002}));
  EXPECT_EQ(idsOf(user().getSoulCards()), std::vector<int>{7003});
  EXPECT_EQ(user().getCardByUID(7002).ccd, 1.5);
  EXPECT_EQ(user().getCardByUID(7002).fate, "1,2");
  ASSERT_EQ(user().getItems().size(), 3u);
  EXPECT_EQ(user().getItems()[0].id, 11);
  EXPECT_EQ(user().getItemByProtoID(150001).itemNum, 7);
  ASSERT_EQ(user().getEquips().size(), 2u);
  EXPECT_EQ(user().getEquips()[0].id, 901);
  EXPECT_EQ(user().getEquipByDBId(902).getAttribute().values(),
            (std::map<std::string, double>{{"at_AD", 12.5}, {"at_HP", 150}}));
  ASSERT_EQ(user().getRecipeDebris().size(), 2u);
  EXPECT_EQ(user().getRecipeDebris()[0].itemNum, 4);
  EXPECT_TRUE(user().hasPassedMap(100));
  EXPECT_FALSE(user().hasPassedMap(102));
  EXPECT_EQ(user().getLevelStars(101), 3);
  EXPECT_EQ(user().getLimits(8), 2);
  EXPECT_EQ(SkinBag::Self()->curEquipID(5001), 800101);
  EXPECT_EQ(SkinBag::Self()->getSkinList(5001).size(), 2u);
  ASSERT_EQ(user().getNotices().size(), 3u);
  // Mails and other notices are counted apart, and only new ones count: the three notices hold one
  // of each kind that is new.
  EXPECT_EQ(user().numNewNotice(), 1);
  EXPECT_EQ(user().numNewEmail(), 1);
  EXPECT_EQ(notices.count, 1);
  ASSERT_EQ(user().getBannerNotices().size(), 2u);
  EXPECT_EQ(user().getBannerNotices()[1].getMsg(), "Maintenance at 04:00");
  EXPECT_EQ(user().getBestRarityOfCard(5002), 3);
  EXPECT_TRUE(user().hasEquipOwned(400002));
}

// The merge's own edge cases: replies applied in order, then a check.
struct MergeCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores as GoogleTest requires.
  const char* name;
  std::vector<const char*> replies;
  // Receives the context because the expected arena times depend on its clock.
  std::function<void(const FakeUserContext&)> check;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class UserMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(UserMergeCases, MergesAsTheServerMeant) {
  FakeUserContext context;
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  // Replies are merged one by one, so a later reply works on the result of the earlier one. A case
  // can thus show that a value survives a reply that does not mention it.
  for (const char* reply : GetParam().replies) merge(reply);
  GetParam().check(context);
}

// Every expectation below is the seasoned fixture plus the listed replies, so a value that no
// reply mentions comes from that fixture. In the arena case the fixture's offset of 600 seconds is
// replaced by 0, meaning now, and the second reply, which has no arena time, must leave that
// moment alone.
const MergeCase kMergeCases[] = {
    {"OnlyTheSentRoleValueChanges",
     {R"({"role": {"gold": 10}})"},
     [](const FakeUserContext&) {
       EXPECT_EQ(user().gold, 10);
       // These three were not in the reply and keep the fixture's values; an absent member does
       // not mean zero.
       EXPECT_EQ(user().coin, 730);
       EXPECT_EQ(user().roleName, "Ardent");
       EXPECT_EQ(user().limitTime, 1767312000);
     }},
    {"ArenaTimeZeroIsNowAndAbsentKeepsTheAbsoluteTime",
     {R"({"role": {"arenaFightTime": 0}})", R"({"role": {"gold": 1}})"},
     [](const FakeUserContext& c) { EXPECT_EQ(user().getArenaChallengeTimestamp(), c.nowMs / 1000); }},
    {"RewardFlagListsOfTheWrongSizeChangeNothing",
     {R"({"role": {"operatingReward": [1, 1, 1, 1, 1, 1, 1]}})",
      R"({"role": {"operatingReward": [1, 1, 1, 1, 1, 1, 1, 1, 1]}})", R"({"role": {"dailyReward": [0, 0, 0, 0]}})"},
     [](const FakeUserContext&) {
       // Operating lists of 7 and 9 flags and a daily list of 4 are dropped whole. Had the four
       // zeros been taken, canDailyReward would have turned true.
       EXPECT_TRUE(user().canRewardCNY(0));
       EXPECT_TRUE(user().canRewardCNY(3));
       EXPECT_FALSE(user().canDailyReward());
       EXPECT_TRUE(user().canRecoverEnergy(0));
     }},
    {"SixDailyFlagsUseTheFirstFive",
     {R"({"role": {"dailyReward": [0, 0, 0, 0, 0, 1]}})"},
     [](const FakeUserContext&) {
       // The sixth flag is ignored and the list is still accepted, so five zeros open the rewards
       // that the fixture had closed.
       EXPECT_TRUE(user().canDailyReward());
       EXPECT_TRUE(user().canRecoverEnergy(1));
     }},
    {"DailyFlagsMapToTheirRewards",
     {R"({"role": {"dailyReward": [0, 1, 1, 1, 0]}})"},
     [](const FakeUserContext&) {
       // A 0 leaves a reward open and a 1 closes it. The first flag decides the daily reward and
       // the fifth the energy recovery at index 2. The three ones between them close recoveries 0
       // and 1 and the continue reward. Index 3 answers false whatever the flags are here.
       EXPECT_TRUE(user().canDailyReward());
       EXPECT_FALSE(user().canRecoverEnergy(0));
       EXPECT_FALSE(user().canRecoverEnergy(1));
       EXPECT_FALSE(user().canContinueReward());
       EXPECT_TRUE(user().canRecoverEnergy(2));
       EXPECT_FALSE(user().canRecoverEnergy(3));
     }},
    {"SpecialRarityCardIsSkipped",
     {R"({"card": [{"modifyType": 1, "id": 7001, "rarity": 5, "level": 99}]})"},
     [](const FakeUserContext&) {
       // An element with rarity 5 is dropped as a whole, so neither its level 99 nor its rarity
       // reaches the card.
       EXPECT_EQ(user().getCardByUID(7001).level, 12);
       EXPECT_EQ(user().getCardByUID(7001).rarity, 1);
     }},
    {"PartialCardKeepsItsOtherStats",
     {R"({"card": [{"modifyType": 1, "id": 7002, "rarity": 3, "level": 20}]})"},
     [](const FakeUserContext&) {
       // A card is merged member by member: rarity and level come from the reply, while hp, iarP
       // and fate stay as they were. Equipment behaves differently and is replaced whole.
       const Card& c = user().getCardByUID(7002);
       EXPECT_EQ(c.rarity, 3);
       EXPECT_EQ(c.level, 20);
       EXPECT_EQ(c.hp, 1500);
       EXPECT_EQ(c.iarP, 0.05);
       EXPECT_EQ(c.fate, "1,2");
       // Cards are held by id and also in an ordered list, and the change must show in both. Card
       // 7002 is second, after 7001.
       EXPECT_EQ(user().getCards()[1].level, 20);
     }},
    {"SiteTwentySevenIsKeptAndTwentyEightIsNone",
     {R"({"card": [{"modifyType": 1, "id": 7001, "rarity": 1, "fightPos": 27},
                   {"modifyType": 1, "id": 7002, "rarity": 2, "fightPos": 28}]})"},
     [](const FakeUserContext&) {
       // 27 is the highest position accepted; 28 is out of range and becomes -1, the value for no
       // position.
       EXPECT_EQ(user().getCardByUID(7001).fightPos, 27);
       EXPECT_EQ(user().getCardByUID(7002).fightPos, -1);
     }},
    {"RemovedHeroLeavesMapAndList",
     {R"({"card": [{"modifyType": 2, "id": 7001}]})"},
     [](const FakeUserContext&) {
       // Both holders are checked, since a removal from only one would leave the card visible
       // through the other.
       EXPECT_FALSE(user().hasCard(7001));
       EXPECT_EQ(idsOf(user().getCards()), std::vector<int>{7002});
     }},
    {"ACardThatChangesKindMovesToTheOtherList",
     {R"({"card": [{"modifyType": 1, "id": 7001, "rarity": 1, "cardId": 600001}]})"},
     [](const FakeUserContext&) {
       // The new cardId 600001 makes this a soul card, so 7001 leaves the hero list and takes its
       // place by id in front of 7003.
       EXPECT_EQ(idsOf(user().getCards()), std::vector<int>{7002});
       EXPECT_EQ(idsOf(user().getSoulCards()), (std::vector<int>{7001, 7003}));
       EXPECT_EQ(user().getSoulCards()[0].cardId, 600001);
     }},
    {"ListsStayInIdOrderAsElementsComeAndGo",
     {R"({"card": [{"modifyType": 1, "id": 7500, "rarity": 1, "cardId": 500311},
                   {"modifyType": 1, "id": 6999, "rarity": 1, "cardId": 500111},
                   {"modifyType": 1, "id": 7002, "rarity": 2, "level": 30}],
         "equip": [{"modifyType": 1, "id": 950, "equipId": 400002}, {"modifyType": 1, "id": 900, "equipId": 400001},
                   {"modifyType": 2, "id": 901}, {"modifyType": 1, "id": 902, "equipId": 400003}]})"},
     [](const FakeUserContext&) {
       // 7500 arrives before 6999, yet the list is in id order afterwards. The known card 7002 is
       // updated at its place, now index 2.
       EXPECT_EQ(idsOf(user().getCards()), (std::vector<int>{6999, 7001, 7002, 7500}));
       EXPECT_EQ(user().getCards()[2].level, 30);
       std::vector<int> equips;
       for (const Equip& e : user().getEquips()) equips.push_back(e.id);
       // The fixture's 901 and 902 become 900, 902 and 950: two are added out of order, 901 is
       // removed, and 902 is replaced without moving to the end.
       EXPECT_EQ(equips, (std::vector<int>{900, 902, 950}));
       EXPECT_EQ(user().getEquips()[1].equipId, 400003);
     }},
    {"EquipWithoutAttributesHasNone",
     {R"({"equip": [{"modifyType": 1, "id": 902, "equipId": 400001, "equipLevel": 6}]})"},
     [](const FakeUserContext&) {
       // The fixture gave this piece two attributes. A resent piece starts empty, so attributes
       // that are not sent again are gone.
       EXPECT_TRUE(user().getEquipByDBId(902).getAttribute().values().empty());
       EXPECT_EQ(user().getEquipByDBId(902).equipLevel, 6);
       EXPECT_EQ(user().getEquipByDBId(902).passiveID, 0);
     }},
    {"PassedMapStaysPassed",
     {R"({"pve": [{"modifyType": 1, "pveId": 101, "count": 3, "status": 0}]})"},
     [](const FakeUserContext&) {
       // Status 0 does not take back a map that was passed before. The play count and the stars do
       // follow the reply, and the stars fall from 3 to 0.
       EXPECT_TRUE(user().hasPassedMap(101));
       EXPECT_EQ(user().getPlayedTimesTodayForMap(101), 3);
       EXPECT_EQ(user().getLevelStars(101), 0);
     }},
    {"PveAppliesOnlyAdds",
     {R"({"pve": [{"modifyType": 2, "pveId": 101}]})"},
     [](const FakeUserContext&) { EXPECT_TRUE(user().hasPlayedMap(101)); }},
    {"StackDeltasAddReplaceAndRemove",
     {R"({"item": [{"modifyType": 1, "id": 11, "itemId": 100001, "itemNum": 9}, {"modifyType": 2, "id": 12},
                   {"modifyType": 2, "id": 99}, {"modifyType": 3, "id": 13}, {"modifyType": 1, "id": 14, "itemId": 5}],
         "recipeDebris": [{"modifyType": 1, "id": 31, "itemId": 300001}],
         "limit": [{"modifyType": 2, "limitType": 6}, {"modifyType": 1, "limitType": 9, "count": 4}]})"},
     [](const FakeUserContext&) {
       // Item 11 is replaced, so its count is 9 and not a sum. Item 12 is removed, removing the
       // unknown 99 does nothing, and modifyType 3 leaves 13 untouched. Item 14 and the debris
       // came without a count and get 0.
       EXPECT_EQ(user().getItemByUID(11).itemNum, 9);
       EXPECT_TRUE(user().getItemByUID(12).isNull());
       EXPECT_FALSE(user().getItemByUID(13).isNull());
       EXPECT_EQ(user().getItemByUID(14).itemNum, 0);
       EXPECT_EQ(user().getRecipeDebris()[0].itemNum, 0);
       // A removed limit reads as 0, the same as one that never existed.
       EXPECT_EQ(user().getLimits(6), 0);
       EXPECT_EQ(user().getLimits(9), 4);
     }},
    {"StackListsStayInKeyOrderOneChangeAtATime",
     {R"({"item": [{"modifyType": 1, "id": 40, "itemId": 100003, "itemNum": 1}]})",
      R"({"item": [{"modifyType": 1, "id": 2, "itemId": 100004, "itemNum": 1}, {"modifyType": 2, "id": 12}]})",
      R"({"item": [{"modifyType": 1, "id": 13, "itemId": 100005, "itemNum": 6}],
          "recipeDebris": [{"modifyType": 1, "id": 30, "itemId": 300002}, {"modifyType": 2, "id": 32}]})"},
     [](const FakeUserContext&) {
       std::vector<int> items, debris;
       for (const Item& i : user().getItems()) items.push_back(i.id);
       for (const RecipeDebris& d : user().getRecipeDebris()) debris.push_back(d.id);
       // From 11, 12 and 13 the first reply appends 40, the second puts 2 in front and drops 12,
       // and the third replaces 13 in place. The debris list goes from 31 and 32 to 30 and 31 in
       // the same way.
       EXPECT_EQ(items, (std::vector<int>{2, 11, 13, 40}));
       EXPECT_EQ(debris, (std::vector<int>{30, 31}));
       EXPECT_EQ(user().getItems()[2].itemNum, 6);
     }},
    {"NoticesUpdateInPlaceOrAppendAndAreNeverRemoved",
     {R"({"roleNotices": [{"id": 5, "type": 100, "status": 0, "parm3": "50"}, {"id": 9, "type": 1, "status": 1}]})"},
     [](const FakeUserContext&) {
       // Id 5 is known and updated where it stands, at index 1. Id 9 is unknown and goes to the
       // end, which makes four.
       ASSERT_EQ(user().getNotices().size(), 4u);
       EXPECT_EQ(user().getNotices()[1].id, 5);
       EXPECT_EQ(user().getNotices()[1].title, "Arena");  // no title sent: a mail keeps its own
       EXPECT_EQ(user().getNotices()[1].getRewardList().size(), 1u);
       EXPECT_EQ(user().getNotices()[3].id, 9);
       // Status 1 marks a notice as new. The added id 9 raises the count from 1 to 2, while mail
       // 5, now with status 0, lowers the mails from 1 to 0.
       EXPECT_EQ(user().numNewNotice(), 2);
       EXPECT_EQ(user().numNewEmail(), 0);
     }},
    {"WholeListsAreReplaced",
     {R"({"gameNotices": ["one"], "handbooks": [{"config": 5003, "rarity": 1}, {"config": 5003, "rarity": 4}],
         "equipbooks": [400003]})"},
     [](const FakeUserContext&) {
       // These lists are sent complete, so an entry missing from the new one is lost. For card
       // 5003, listed twice with rarity 1 and 4, the higher one counts.
       ASSERT_EQ(user().getBannerNotices().size(), 1u);
       EXPECT_EQ(user().getBestRarityOfCard(5001), 0);
       EXPECT_EQ(user().getBestRarityOfCard(5003), 4);
       EXPECT_FALSE(user().hasEquipOwned(400001));
       EXPECT_TRUE(user().hasEquipOwned(400003));
     }},
};

// The last argument replaces GoogleTest's running index in each test name with the name of the
// case, so a failure names its case and a filter can pick it.
INSTANTIATE_TEST_SUITE_P(Cases, UserMergeCases, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserMerge, RoleNoticesPostOnlyForAList) {
  PostCounter notices(notification::kRoleNoticesUpdated);
  // Null is not a list and posts nothing, but an empty list does post, so observers hear of it
  // even though no notice changed. The direct call with a null value keeps to the same rule.
  merge(R"({"roleNotices": null})");
  EXPECT_EQ(notices.count, 0);
  merge(R"({"roleNotices": []})");
  EXPECT_EQ(notices.count, 1);
  user().updateRoleNotices(Json::Value());
  EXPECT_EQ(notices.count, 1);
}

TEST(UserMerge, MembersOfTheWrongTypeCountAsAbsentAndAreLogged) {
  FakeUserContext context;
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  // Capturing starts after the fixture is loaded, so only warnings from the merge below can
  // satisfy the log checks.
  LogCapture log;
  merge(R"({"role": {"gold": "10", "roleName": 5, "level": 1e20, "operatingReward": "all",
                     "dailyReward": [0, 0, "x", 0, 0], "arenaFightTime": "soon", "limitTime": []},
            "card": [{"modifyType": 1, "id": 7002, "rarity": 2, "level": "20", "as": "fast", "fate": 3}],
            "equip": [{"modifyType": 1, "id": 902, "equipId": "x", "equipPro": {"at_HP": "lots", "at_AP": 4}}]})");
  EXPECT_EQ(user().gold, 52000);
  EXPECT_EQ(user().roleName, "Ardent");
  // 1e20 is a number but does not fit an int, so it counts as the wrong type and the old level
  // stays.
  EXPECT_EQ(user().level, 30);
  EXPECT_TRUE(user().canRewardCNY(0));
  // One bad flag spoils the whole list. With its zeros applied, this would be true.
  EXPECT_FALSE(user().canDailyReward());
  EXPECT_EQ(user().getArenaChallengeTimestamp(), context.nowMs / 1000 + 600);
  EXPECT_EQ(user().limitTime, 1767312000);
  // For a card a wrong type means not sent, so level, as and fate keep the fixture's values.
  EXPECT_EQ(user().getCardByUID(7002).level, 18);
  EXPECT_EQ(user().getCardByUID(7002).as, 0.8);
  EXPECT_EQ(user().getCardByUID(7002).fate, "1,2");
  EXPECT_EQ(user().getEquipByDBId(902).equipId, 0);  // a replaced piece starts from nothing
  // Attributes are judged one by one: "at_HP" is dropped for its text value while "at_AP" beside
  // it is kept.
  EXPECT_EQ(user().getEquipByDBId(902).getAttribute().values(), (std::map<std::string, double>{{"at_AP", 4}}));
  for (const char* key : {"gold", "roleName", "level", "operatingReward", "dailyReward", "arenaFightTime", "limitTime",
                          "as", "fate", "equipId", "at_HP"}) {
    // The key is searched with its quotes, so a short one such as "as" cannot match inside another
    // word.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "user", std::string("\"") + key + "\"")) << key;
  }
}

TEST(UserMerge, MalformedListsAndElementsAreSkippedWithALogLine) {
  FakeUserContext context;
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  LogCapture log;
  merge(R"({"item": {"modifyType": 2, "id": 11},
            "card": [7001, {"modifyType": 2}, {"modifyType": "2", "id": 7001}, {"modifyType": 2, "id": "7002"},
                     {"modifyType": 2, "id": 7003}],
            "equip": "none", "pve": [null], "limit": [[]], "skin": [{"modifyType": 1, "cardId": 5002}],
            "roleNotices": [{"type": 1}, "x"], "gameNotices": ["kept", 3], "handbooks": [{"rarity": 1}],
            "equipbooks": [400001, "400002", 1.5e12]})");
  // An object in place of the item list is skipped whole, although it looks like a valid removal
  // of item 11.
  EXPECT_EQ(user().getItems().size(), 3u);
  // The bare number, the missing id and the two texts in place of numbers remove nothing. The
  // valid removal of 7003 after them is still carried out, so a bad element does not end the list.
  EXPECT_TRUE(user().hasCard(7001));
  EXPECT_TRUE(user().hasCard(7002));
  EXPECT_FALSE(user().hasCard(7003));
  EXPECT_EQ(user().getEquips().size(), 2u);
  EXPECT_EQ(user().getLimits(6), 1);
  EXPECT_TRUE(SkinBag::Self()->getSkinList(5002).empty());
  EXPECT_EQ(user().getNotices().size(), 3u);
  // Only the text is kept; the number 3 beside it is dropped. The list still replaces the
  // fixture's two banners.
  ASSERT_EQ(user().getBannerNotices().size(), 1u);
  EXPECT_EQ(user().getBannerNotices()[0].getMsg(), "kept");
  EXPECT_EQ(user().getBestRarityOfCard(5001), 0);  // the list was replaced by its valid elements
  EXPECT_TRUE(user().hasEquipOwned(400001));
  // A number in quotes is not converted, so this entry is dropped like 1.5e12, which is too large
  // for an int.
  EXPECT_FALSE(user().hasEquipOwned(400002));
  // A lower bound, so an element may log more than one line without breaking the test.
  EXPECT_GE(log.count(engine::LogLevel::Warn, "user"), 14);
}

// JsonCpp throws when a value is read as a type it cannot become or is indexed in the wrong way.
// Each shape is therefore tried as the whole reply, as each of the twelve members and as five role
// values. The player is not reset in between, so later replies also meet whatever earlier ones
// left behind.
TEST(UserMerge, AnyShapeOfReplyIsMergedWithoutThrowing) {
  FakeUserContext context;
  const char* const shapes[] = {"null",
                                "true",
                                "-3",
                                "1e300",
                                "\"text\"",
                                "[]",
                                "{}",
                                "[1, \"a\", null, {}, []]",
                                R"({"a": {"b": [1]}})",
                                R"([{"modifyType": 1, "id": 1}])"};
  const char* const members[] = {"role", "roleNotices", "item",  "equip",       "recipeDebris", "pve",
                                 "card", "skin",        "limit", "gameNotices", "handbooks",    "equipbooks"};
  EXPECT_NO_THROW(merge("[1, 2]"));
  EXPECT_NO_THROW(merge("\"reply\""));
  for (const char* shape : shapes) {
    EXPECT_NO_THROW(merge(shape)) << shape;
    for (const char* member : members) {
      EXPECT_NO_THROW(merge(std::string("{\"") + member + "\": " + shape + "}")) << member << " " << shape;
    }
    for (const char* roleKey : {"roleName", "gold", "arenaFightTime", "operatingReward", "dailyReward"}) {
      EXPECT_NO_THROW(merge(std::string("{\"role\": {\"") + roleKey + "\": " + shape + "}}"))
          << roleKey << " " << shape;
    }
  }
}

TEST(UserMerge, ArenaTimesFarOffSaturateInsteadOfOverflowing) {
  FakeUserContext context;
  merge(R"({"role": {"arenaFightTime": 9223372036854775807, "arenaRewardTime": -9223372036854775808}})");
  // Adding the current time to the largest 64-bit value would overflow, so the sum stops at the
  // maximum.
  EXPECT_EQ(user().getArenaChallengeTimestamp(), 9223372036854775807LL);
  // The smallest value plus the current time fits and is therefore exact. It is written as a
  // subtraction because 9223372036854775808 is no valid signed literal to negate.
  EXPECT_EQ(user().getArenaRewardTimestamp(), -9223372036854775807LL - 1 + context.nowMs / 1000);
}

TEST(UserMerge, SkinMemberReachesTheSkinBag) {
  merge(R"({"skin": [{"modifyType": 1, "id": 3, "skinId": 800201, "status": 1, "cardId": 5002}]})");
  EXPECT_EQ(SkinBag::Self()->curEquipID(5002), 800201);
}

TEST(User, ClearReturnsToTheEmptyPlayerAndKeepsTheSkinBagAndContext) {
  FakeUserContext context;
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  // Set by hand so that clear has a non-zero value to reset.
  user().zoneId = 3;
  user().clear();
  EXPECT_TRUE(user().isNull());
  EXPECT_TRUE(user() == *User::Null());
  EXPECT_EQ(user().roleName, "");
  EXPECT_EQ(user().zoneId, 0);
  EXPECT_FALSE(user().canDailyReward());
  EXPECT_TRUE(user().getAllCards().empty());
  EXPECT_TRUE(user().getNotices().empty());
  EXPECT_TRUE(user().getBannerNotices().empty());
  EXPECT_FALSE(user().hasPassedMap(100));
  // The skin bag is a separate object and keeps what the load put into it; clearing the player
  // does not reach it.
  EXPECT_EQ(SkinBag::Self()->curEquipID(5001), 800101);
  EXPECT_EQ(&User::context(), &context);
  EXPECT_TRUE(User::Null()->isNull());
}

TEST(User, UpdateItemChangesTheListOnlyAndMakeKeyNamesThePlayer) {
  merge(R"({"role": {"roleId": 42}, "item": [{"modifyType": 1, "id": 1, "itemId": 100001, "itemNum": 2}]})");
  user().updateItem(100001, 5);
  // No item has this prototype id, and the call must do nothing.
  user().updateItem(100009, 5);
  EXPECT_EQ(user().getItemByProtoID(100001).itemNum, 5);
  merge(R"({"item": []})");  // the list is rebuilt from the keyed map, which kept 2
  EXPECT_EQ(user().getItemByProtoID(100001).itemNum, 2);
  EXPECT_EQ(user().makeKey("BattleSpeed"), "BattleSpeed_42");
}

TEST(User, MergeReadsTheHeroCardOfAFreshElement) {
  merge(std::string("{\"card\": [") + kHero + "]}");
  const Card& c = user().getCardByUID(7001);
  EXPECT_EQ(c.cardId, 500111);
  // Exact comparison works because the JSON text and the literal are the same decimal number and
  // give the same double.
  EXPECT_EQ(c.as, 0.7);
  // "exp" is not in the element, and a card not known before has no older value to keep, so it is
  // 0.
  EXPECT_EQ(c.exp, 0);
  EXPECT_EQ(c.fightValue, 2600);
}
