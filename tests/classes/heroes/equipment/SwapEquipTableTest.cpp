/*
 * Checks the dialog that offers heroes for an equipment swap: which heroes it lists, in what
 * order, and how it reacts to the result of a swap. The tests send no request themselves; they
 * post the result notifications directly, and the fake HTTP layer stands in for the network.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "heroes/equipment/SwapEquipTable.h"
#include "net/HttpHost.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/JsonSame.h"

using testing_support::FakeHttp;

namespace {

// Main formation: 4 (rarity 1) and 9 (rarity 3); unplaced: 2 and 3 tie on rarity and level (prototype decides),
// 5 and 6 tie on everything but the uid, 7 has the highest rarity; 8 is on an auxiliary site.
const char* const kPlayer = R"({"card": [
  {"id": 2, "cardId": 500311, "rarity": 2, "level": 5, "fightPos": 0, "modifyType": 1},
  {"id": 3, "cardId": 500211, "rarity": 2, "level": 5, "fightPos": 0, "modifyType": 1},
  {"id": 4, "cardId": 500411, "rarity": 1, "level": 1, "fightPos": 2, "modifyType": 1},
  {"id": 5, "cardId": 500511, "rarity": 1, "level": 3, "fightPos": 0, "modifyType": 1},
  {"id": 6, "cardId": 500511, "rarity": 1, "level": 3, "fightPos": 0, "modifyType": 1},
  {"id": 7, "cardId": 500611, "rarity": 4, "level": 1, "fightPos": 0, "modifyType": 1},
  {"id": 8, "cardId": 500711, "rarity": 2, "level": 9, "fightPos": 21, "modifyType": 1},
  {"id": 9, "cardId": 500811, "rarity": 3, "level": 1, "fightPos": 1, "modifyType": 1}]})";

struct SwapEquipTableTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    http = FakeHttp::install();
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(kPlayer, std::string(kPlayer).size(), player));
    User::Self()->LoadFromJson(player);
  }
  static std::vector<int> uidsOf(const SwapEquipTable& t) {
    std::vector<int> uids;
    for (const Card& c : t.candidates()) uids.push_back(c.id);
    return uids;
  }
  FakeHttp* http = nullptr;
};

}  // namespace

TEST_F(SwapEquipTableTest, CandidatesAreTheMainFormationThenTheOthersNeverTheHeroItself) {
  struct Case {
    int hero;
    std::vector<int> order;
  };
  // For hero 4 the main formation leaves 9, then come 7 with rarity 4, 8 with rarity 2 and level
  // 9, 3 before 2 by the lower prototype, and 5 before 6 by uid. Hero 8 is sorted among the others
  // despite its auxiliary site. For hero 7 both main heroes remain, and 4 precedes 9 although it
  // has the lower rarity and the later site, so neither of these orders that part.
  const Case cases[] = {
      {4, {9, 7, 8, 3, 2, 5, 6}},
      {7, {4, 9, 8, 3, 2, 5, 6}},
      {9, {4, 7, 8, 3, 2, 5, 6}},
  };
  for (const Case& c : cases) {
    engine::Retained<SwapEquipTable> t(SwapEquipTable::make(User::Self()->getCardByUID(c.hero)));
    ASSERT_NE(t.get(), nullptr);
    EXPECT_EQ(uidsOf(*t), c.order) << c.hero;
  }
}

TEST_F(SwapEquipTableTest, ASwapClosesTheListAndARefusalKeepsIt) {
  // The test's own reference keeps the table readable after it has left the scene, so its parent
  // can still be asked for.
  engine::Retained<SwapEquipTable> t(SwapEquipTable::make(User::Self()->getCardByUID(4)));
  ASSERT_NE(t.get(), nullptr);
  scene->addChild(t.get());
  f.stepFrames(1);
  engine::Notifier::shared().post(notification::kSwapEquipFailed, engine::BoxedString::create("refused"));
  EXPECT_NE(t->parent(), nullptr);
  // The table is removed while the notification is being posted, so the parent is null without a
  // frame in between.
  engine::Notifier::shared().post(notification::kSwapEquip);
  EXPECT_EQ(t->parent(), nullptr);
  f.stepFrames(2);
}
