/*
 * Checks how a player's state is read from and written to JSON, and how a Delta turns changes to
 * it into a reply. A Delta holds on to the state it is made with: each change is written into that
 * state at once and also recorded, and mergeInto later puts the records into a reply in the
 * client's form. Most cases start from the small player of demo(), so the expected numbers follow
 * from its gold of 5, its item 4 and its arena time of 1000. The parameterized cases cover input
 * that has to be refused.
 */
#include "devserver/Delta.h"
#include "devserver/PlayerState.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::Delta;
using devserver::PlayerState;
using devserver_test::ZoneClient;

namespace {

// Text that does not parse throws here, so a typing error in a case cannot pass for a refused
// state.
Json::Value json(const std::string& text) { return ZoneClient::parse(text).value(); }

// The name becomes the last part of the test's name, so it has to be unique and made of letters
// and digits.
struct BadState {
  const char* name;
  const char* text;
};

// Found by GoogleTest through the argument's type; a failing case then prints its name instead of
// its raw bytes.
void PrintTo(const BadState& c, std::ostream* os) { *os << c.name; }

// Each text breaks one rule and leaves out the rest, since missing members are allowed. The limit
// row has an id but no limitType, which is the key of that list; the reward rows break the fixed
// lengths of five and eight integers.
const BadState kBadStates[] = {
    {"RoleNotAnObject", R"({"role": []})"},
    {"RoleNameNotText", R"({"role": {"roleName": 5}})"},
    {"LevelNotAnInteger", R"({"role": {"level": "5"}})"},
    {"DailyRewardTooShort", R"({"role": {"dailyReward": [0, 0]}})"},
    {"OperatingRewardNotIntegers", R"({"role": {"operatingReward": [0, 0, 0, 0, 0, 0, 0, "x"]}})"},
    {"CardsNotAnArray", R"({"card": {}})"},
    {"CardWithoutId", R"({"card": [{"cardId": 500101}]})"},
    {"RepeatedItemId", R"({"item": [{"id": 1, "itemId": 2}, {"id": 1, "itemId": 3}]})"},
    {"LimitKeyedByItsType", R"({"limit": [{"id": 1, "count": 2}]})"},
    {"BannersNotAnArray", R"({"gameNotices": "x"})"},
    {"TutorialNotText", R"({"tutorial": [1]})"},
    {"ZoneNotAnInteger", R"({"zone": "1"})"},
    {"NotAnObject", R"([1])"},
    {"SocialNotAnObject", R"({"social": []})"},
    {"InboxMessageWithoutId", R"({"social": {"inbox": [{"type": 0}]}})"},
    {"FightDayWithoutRole", R"({"social": {"fightDays": [{"day": 3}]}})"},
};

class BadPlayerState : public testing::TestWithParam<BadState> {};

// A valid player with few members set; the role keys that are not given are filled in by fromJson.
PlayerState demo() {
  std::string error;
  auto state = PlayerState::fromJson(json(R"({"role": {"roleId": 10001, "gold": 5, "arenaFightTime": 1000},
      "item": [{"id": 4, "itemId": 100001, "itemNum": 1}], "pve": [{"pveId": 100, "status": 1}],
      "roleNotices": [{"id": 9, "title": "t"}], "gameNotices": ["a"]})"),
                                     &error);
  EXPECT_TRUE(state) << error;
  return *state;
}

}  // namespace

TEST_P(BadPlayerState, IsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(PlayerState::fromJson(json(GetParam().text), &error));
  // A refusal has to come with a text, because the caller has nothing else to report.
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadPlayerState, testing::ValuesIn(kBadStates),
                         [](const testing::TestParamInfo<BadState>& info) { return std::string(info.param.name); });

TEST(PlayerState, MissingRoleKeysGetTheirDefaultsAndTheStoredFormReadsBack) {
  PlayerState state = demo();
  for (const auto& key : PlayerState::roleKeys()) EXPECT_TRUE(state.role.isMember(key)) << key;
  EXPECT_EQ(state.role["roleName"].asString(), "");
  EXPECT_EQ(state.role["dailyReward"].size(), 5u);
  EXPECT_EQ(state.role["operatingReward"].size(), 8u);
  // These members are absent from demo(), so each gets a value of its own; one that toJson or
  // fromJson left out would otherwise go unnoticed.
  state.tutorials = {"a,group1"};
  state.resetDay = 16000;
  state.loginDropPending = true;
  state.questCounts[2] = 3;
  state.social.version = 7;
  state.social.fightDays[90011] = 16000;
  state.social.inbox.push_back(json(R"({"message_id": 12, "type": 0, "from_id": 90011, "text": "hi"})"));
  state.social.lastMessageId = 12;
  state.social.seeded = true;
  std::string error;
  auto back = PlayerState::fromJson(state.toJson(), &error);
  ASSERT_TRUE(back) << error;
  // The states are compared through their JSON form, which covers every member that is stored.
  EXPECT_EQ(back->toJson(), state.toJson());
  EXPECT_GT(back->newUid(), 4) << "new ids pass the stored ones";
}

TEST(Delta, RecordsChangedKeysAndElementsInTheClientsForm) {
  PlayerState state = demo();
  // The second argument is the current time in milliseconds, while arenaFightTime is kept in
  // seconds: 1000 - 400 leaves the 600 expected below.
  Delta delta(state, 400 * 1000);
  delta.addRole("gold", 10);
  delta.roleFlag("dailyReward", 3, 1);
  Json::Value item(Json::objectValue);
  item["id"] = 5;
  item["itemId"] = 100002;
  item["itemNum"] = 2;
  delta.upsert("item", item);
  delta.remove("item", 4);
  Json::Value limit(Json::objectValue);
  // Limits are keyed by limitType instead of id.
  limit["limitType"] = 3;
  limit["count"] = 1;
  delta.upsert("limit", limit);
  Json::Value notice(Json::objectValue);
  notice["id"] = 9;
  notice["title"] = "changed";
  delta.notice(notice);
  delta.role("arenaFightTime", 1000);

  Json::Value reply(Json::objectValue);
  delta.mergeInto(reply);
  // Only the touched keys are sent: gold, dailyReward and arenaFightTime.
  EXPECT_EQ(reply["role"].size(), 3u);
  // The reply carries the new total, 5 + 10, and not the amount added.
  EXPECT_EQ(reply["role"]["gold"].asInt(), 15);
  EXPECT_EQ(reply["role"]["dailyReward"], json("[0,0,0,1,0]")) << "flags travel whole";
  EXPECT_EQ(reply["role"]["arenaFightTime"].asInt(), 600) << "seconds from now";
  // Elements come out in id order, so the removal of 4 precedes 5 although it was recorded later.
  // A modifyType of 1 adds or changes an element; 2 removes it and needs only the id.
  EXPECT_EQ(reply["item"], json(R"([{"id":4,"modifyType":2},{"id":5,"itemId":100002,"itemNum":2,"modifyType":1}])"));
  EXPECT_EQ(reply["limit"], json(R"([{"limitType":3,"count":1,"modifyType":1}])"));
  EXPECT_EQ(reply["roleNotices"], json(R"([{"id":9,"title":"changed"}])")) << "notices carry no modifyType";
  EXPECT_FALSE(reply.isMember("pve"));
  EXPECT_EQ(state.keyed["item"].count(4), 0u) << "written through";
}

TEST(Delta, PastArenaTimesAreSentAsZero) {
  PlayerState state = demo();
  Delta delta(state, 5000 * 1000);
  delta.fullRole();
  Json::Value reply(Json::objectValue);
  delta.mergeInto(reply);
  // 1000 - 5000 would be negative, so a time already past is sent as 0.
  EXPECT_EQ(reply["role"]["arenaFightTime"].asInt(), 0);
  EXPECT_EQ(reply["role"].size(), PlayerState::roleKeys().size());
}

TEST(Delta, FullSendsEveryMemberAndMergesIntoWhatIsThere) {
  PlayerState state = demo();
  Delta delta(state, 0);
  delta.full();
  Json::Value reply = json(R"({"item": [{"id": 99, "modifyType": 2}], "role": {"x": 1}})");
  delta.mergeInto(reply);
  // The element already in the reply stays and stored item 4 is added after it, giving two.
  EXPECT_EQ(reply["item"].size(), 2u) << "appended";
  EXPECT_EQ(reply["role"]["x"].asInt(), 1);
  EXPECT_EQ(reply["role"]["gold"].asInt(), 5);
  // Members without content are still sent, as empty arrays.
  for (const auto& member : PlayerState::keyedMembers()) EXPECT_TRUE(reply[member].isArray()) << member;
  for (const auto& member : PlayerState::wholeMembers()) EXPECT_TRUE(reply[member].isArray()) << member;
  EXPECT_EQ(reply["pve"][0]["modifyType"].asInt(), 1);
  EXPECT_EQ(reply["gameNotices"], json(R"(["a"])"));
}

TEST(Delta, MembersTheClientNeverRemovesFromRefuseRemovals) {
  PlayerState state = demo();
  Delta delta(state, 0);
  // A removal is refused for members that have no removal form, and for names that are no member
  // at all.
  for (const char* member : {"pve", "skin", "roleNotices", "nonsense"}) {
    EXPECT_THROW(delta.remove(member, 1), std::logic_error) << member;
  }
  // A card without an id cannot be keyed, so it is refused as well.
  EXPECT_THROW(delta.upsert("card", Json::Value(Json::objectValue)), std::logic_error);
}

TEST(Delta, AbsorbKeepsTheLaterRecord) {
  PlayerState state = demo();
  Delta first(state, 0);
  Delta second(state, 0);
  first.remove("item", 4);
  Json::Value item = json(R"({"id": 4, "itemId": 1, "itemNum": 1})");
  second.upsert("item", item);
  second.addRole("gold", 1);
  // Both deltas write to the same state, so only their records need joining. Item 4 is removed in
  // the first and set in the second; the second's record wins and the reply shows modifyType 1.
  first.absorb(second);
  Json::Value reply(Json::objectValue);
  first.mergeInto(reply);
  EXPECT_EQ(reply["item"][0]["modifyType"].asInt(), 1);
  EXPECT_EQ(reply["role"]["gold"].asInt(), 6);
}
