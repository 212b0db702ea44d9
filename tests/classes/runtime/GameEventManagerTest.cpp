/*
 * Feeds server replies to the event manager and compares the events it fires with the player's
 * state before the reply. A recording listener turns each event into a line of text, ending in the
 * reason passed to the check where the event carries one. The check only reads the player and does
 * not merge, so the rows of a table all start from the same holdings. That also fixes the order of
 * calls for users of the manager: diff first, then load the reply into the user.
 */
#include "runtime/GameEventManager.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <vector>

#include "data/SkinBag.h"
#include "data/User.h"
#include "tests/classes/runtime/RecordingListener.h"

using Lines = std::vector<std::string>;

namespace {

Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// One recording listener on the bus and a player holding: level 4, 100 gems, 500 gold; item stack 11 of
// item 100001 (3); hero card 21 (501201), soul card 22 (600003, 4 souls); equipment piece 31 (400101).
struct GameEventManagerTest : ::testing::Test {
  void SetUp() override {
    GameEventManager::shared()->addListenner(new RecordingListener(log));
    User::Self()->LoadFromJson(parse(R"({
      "role": {"roleId": 7, "level": 4, "coin": 100, "gold": 500},
      "item": [{"modifyType": 1, "id": 11, "itemId": 100001, "itemNum": 3}],
      "card": [{"modifyType": 1, "id": 21, "cardId": 501201, "num": 0},
               {"modifyType": 1, "id": 22, "cardId": 600003, "num": 4}],
      "equip": [{"modifyType": 1, "id": 31, "equipId": 400101}]
    })"));
    // The skin goes straight into the bag under card 5012, the same number that replies give as
    // cardId, so a reply naming skin 801201 counts as already owned.
    SkinBag::Self()->addSkin(5012, CardSkin{1, 801201});
  }
  Lines diff(const std::string& reply) {
    // Lines left from an earlier row are dropped, so the result holds the events of this reply
    // alone.
    log.clear();
    GameEventManager::shared()->checkUserData(parse(reply), "Notice");
    return log;
  }
  Lines log;
};

}  // namespace

TEST_F(GameEventManagerTest, RoleValuesFireLevelUpGemsAndMoney) {
  struct Case {
    const char* reply;
    Lines events;
  } cases[] = {
      {R"({"role": {"level": 6}})", {"levelUp 6"}},
      {R"({"role": {"level": 4}})", {}},
      {R"({"role": {"level": 3}})", {}},
      {R"({"role": {"coin": 70}})", {"consumeGem 30 Notice"}},
      {R"({"role": {"coin": 100}})", {}},
      {R"({"role": {"coin": 160, "gold": 450}})", {"getGem 60 Notice", "consumeMoney 50 Notice"}},
      {R"({"role": {"gold": 900}})", {"getMoney 400 Notice"}},
      // Values the role leaves out are kept by the merge: nothing changed.
      {R"({"role": {"roleName": "x"}})", {}},
      {R"({"role": {"coin": "70", "level": 9.5}})", {}},
  };
  // Level events carry the new level, money events the difference: 100 gems to 160 gives 60
  // gained, 500 gold to 450 gives 50 spent. A lower level fires nothing, and values of the wrong
  // type, such as the text "70" or the level 9.5, count as absent.
  for (const Case& c : cases) EXPECT_EQ(diff(c.reply), c.events) << c.reply;
}

TEST_F(GameEventManagerTest, FirstLevelFiresNoLevelUp) {
  User::Self()->clear();
  User::Self()->LoadFromJson(parse(R"({"role": {"roleId": 8, "level": 0}})"));
  // Going from level 0 to 1 is the start of a player and not a level-up.
  EXPECT_EQ(diff(R"({"role": {"level": 1}})"), Lines{});
}

TEST_F(GameEventManagerTest, ItemStacksGainAndLose) {
  struct Case {
    const char* reply;
    Lines events;
  } cases[] = {
      {R"({"item": [{"modifyType": 1, "id": 12, "itemId": 100002, "itemNum": 5}]})", {"getItem 100002 5 Notice"}},
      {R"({"item": [{"modifyType": 1, "id": 11, "itemId": 100001, "itemNum": 8}]})", {"getItem 100001 5 Notice"}},
      {R"({"item": [{"modifyType": 1, "id": 11, "itemId": 100001, "itemNum": 1}]})", {"consumeItem 100001 2 Notice"}},
      {R"({"item": [{"modifyType": 2, "id": 11}]})", {"consumeItem 100001 3 Notice"}},
      // A stack the player does not hold cannot be consumed.
      {R"({"item": [{"modifyType": 2, "id": 99}]})", {}},
      {R"({"item": [{"modifyType": 3, "id": 11, "itemNum": 9}, "junk", {"modifyType": 1, "id": 13}]})", {}},
  };
  // Counts in a reply are new totals, so the event carries the difference: 3 to 8 gains 5, 3 to 1
  // loses 2. Removing the stack loses all 3, and the item id then comes from the held stack
  // because the reply gives only the stack id. Unknown modify types, entries that are not objects
  // and entries without an item are passed over.
  for (const Case& c : cases) EXPECT_EQ(diff(c.reply), c.events) << c.reply;
}

TEST_F(GameEventManagerTest, CardsNewSoulsAndRemovals) {
  struct Case {
    const char* reply;
    Lines events;
  } cases[] = {
      {R"({"card": [{"modifyType": 1, "id": 23, "cardId": 501301, "num": 0}]})", {"getCard 501301 1 Notice"}},
      {R"({"card": [{"modifyType": 1, "id": 24, "cardId": 600005, "num": 3}]})", {"getCard 600005 3 Notice"}},
      {R"({"card": [{"modifyType": 1, "id": 22, "cardId": 600003, "num": 7}]})", {"getCard 600003 3 Notice"}},
      {R"({"card": [{"modifyType": 1, "id": 22, "cardId": 600003, "num": 1}]})", {"consumeCard 600003 3 Notice"}},
      {R"({"card": [{"modifyType": 1, "id": 21, "cardId": 501201, "level": 9}]})", {}},
      {R"({"card": [{"modifyType": 2, "id": 21}]})", {"consumeCard 501201 1 Notice"}},
      {R"({"card": [{"modifyType": 2, "id": 99}]})", {}},
  };
  // A new card with num 0 counts as one card, while a new soul card counts its num. For held soul
  // card 22 the difference from 4 is reported: 7 gains 3, 1 loses 3. A change of level alone fires
  // nothing, and a removal is reported under the card id the player holds.
  for (const Case& c : cases) EXPECT_EQ(diff(c.reply), c.events) << c.reply;
}

TEST_F(GameEventManagerTest, SkinsOnlyWhenNotOwned) {
  EXPECT_EQ(diff(R"({"skin": [{"modifyType": 1, "cardId": 5012, "skinId": 801201}]})"), Lines{});
  EXPECT_EQ(diff(R"({"skin": [{"modifyType": 1, "cardId": 5012, "skinId": 801202}]})"), Lines{"getSkin 801202 Notice"});
  // Modify type 2 fires nothing for skins, unlike for items, cards and equipment, where it reports
  // a loss.
  EXPECT_EQ(diff(R"({"skin": [{"modifyType": 2, "cardId": 5012, "skinId": 801203}]})"), Lines{});
}

TEST_F(GameEventManagerTest, EquipmentNewPiecesAndRemovals) {
  struct Case {
    const char* reply;
    Lines events;
  } cases[] = {
      {R"({"equip": [{"modifyType": 1, "id": 32, "equipId": 400202}]})", {"getEquip 400202 1 Notice"}},
      {R"({"equip": [{"modifyType": 1, "id": 31, "equipId": 400101, "equipLevel": 3}]})", {}},
      {R"({"equip": [{"modifyType": 2, "id": 31}]})", {"consumeEquip 400101 1 Notice"}},
      {R"({"equip": [{"modifyType": 2, "id": 77}]})", {}},
  };
  // Equipment is counted by piece: a new id gains 1 and a removed one loses 1, while a new level
  // on held piece 31 is no event.
  for (const Case& c : cases) EXPECT_EQ(diff(c.reply), c.events) << c.reply;
}

TEST_F(GameEventManagerTest, MembersAreDiffedInTheirOrder) {
  // The members are written in the reverse of the order in which they are diffed, so the expected
  // list shows that the order of the text plays no part. The map entry adds no line.
  Lines events = diff(R"({
    "equip": [{"modifyType": 1, "id": 33, "equipId": 400303}],
    "skin": [{"modifyType": 1, "cardId": 5013, "skinId": 801301}],
    "card": [{"modifyType": 2, "id": 21}],
    "item": [{"modifyType": 2, "id": 11}],
    "pve": [{"modifyType": 1, "pveId": 101}],
    "role": {"coin": 90}
  })");
  EXPECT_EQ(events, (Lines{"consumeGem 10 Notice", "consumeItem 100001 3 Notice", "consumeCard 501201 1 Notice",
                           "getSkin 801301 Notice", "getEquip 400303 1 Notice"}));
}

TEST_F(GameEventManagerTest, DiffAfterTheMergeSeesNothing) {
  Json::Value reply = parse(R"({"role": {"coin": 70}, "item": [{"modifyType": 2, "id": 11}]})");
  // Merging first makes the player equal to the reply: gems are already 70 and stack 11 is gone,
  // so there is no difference left to report.
  User::Self()->LoadFromJson(reply);
  log.clear();
  GameEventManager::shared()->checkUserData(reply, "late");
  EXPECT_EQ(log, Lines{});
}

TEST_F(GameEventManagerTest, EventsReachListenersInTheOrderAdded) {
  // The fixture's own listener is on the bus as well, but it writes to log, so this list holds
  // only the two added here.
  Lines order;
  GameEventManager::shared()->addListenner(new RecordingListener(order, "first"));
  GameEventManager::shared()->addListenner(new RecordingListener(order, "second"));
  GameEventManager::shared()->onStart("channel_x");
  GameEventManager::shared()->onBuyItem(100001, 2, 60, 2);
  // Each event reaches both listeners before the next one is sent, which gives pairs and not two
  // separate runs.
  EXPECT_EQ(order, (Lines{"first: start channel_x", "second: start channel_x", "first: buyItem 100001 2 60 2",
                          "second: buyItem 100001 2 60 2"}));
}

TEST(GameEventListener, DeletedThroughItsBaseRunsTheDerivedDestructor) {
  struct Counted : GameEventListener {
    explicit Counted(int& n) : gone(n) {}
    // Marking the destructor as an override compiles only while the base destructor is virtual,
    // which deleting through a base pointer requires.
    ~Counted() override { ++gone; }
    int& gone;
  };
  int gone = 0;
  GameEventListener* listener = new Counted(gone);
  delete listener;
  EXPECT_EQ(gone, 1);
}
