/*
 * Feeds DataEyeAnalyst the events of a login and of play, then compares the analytics calls it
 * makes, as text and in order. The fixture supplies one zone and a user, from which the account
 * id, server text and balances are built. A stored setting decides whether the step-by-step funnel
 * is reported or only the entry into the game. The record, user and runtime hooks are shared
 * between tests, so each test depends on the set-up and tear-down around it.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "account/DataEyeAnalyst.h"
#include "data/User.h"
#include "data/ZonePrototype.h"
#include "engine/services/Settings.h"
#include "platform/AnalyticsRecord.h"
#include "runtime/RuntimeLinks.h"
#include "tests/support/TempDirs.h"

using platform::AnalyticsRecord;

namespace {

// Absent means a new installation. A stored false means the funnel has already been reported.
const char kSetting[] = "torvik_newuser_flag";

struct Analyst : ::testing::Test {
  // Declared before the analyst, so the folder exists when the analyst is built and is removed
  // after it.
  testing_support::TempWritableDir dir;
  DataEyeAnalyst analyst;

  void SetUp() override {
    AnalyticsRecord::shared().clear();
    Json::Value zones(Json::arrayValue);
    Json::Value zone;
    // This text must match the user's zoneId of 3 for the zone to be found. The reported server
    // text is serverIdName followed by serverName, "S3风暴".
    zone["gameserver"] = "3";
    zone["serverIdName"] = "S3";
    zone["serverName"] = "风暴";
    zone["status"] = 5;
    zones.append(zone);
    ZonePrototype::loadFromJsonValue(zones);
    User* user = User::Self();
    user->zoneId = 3;
    user->roleId = 10001;
    user->level = 12;
    // The reports call coin 宝石 and gold 金币, so 70 and 900 must not be swapped in the expected
    // texts.
    user->coin = 70;
    user->gold = 900;
  }
  // The hook is shared. Left set, it would give a later test cluster 7 where it expects 0.
  void TearDown() override { RuntimeLinks::shared().clusterId = nullptr; }

  // The whole login road as the bus reports it, up to entering the game.
  void walkTheRoad() {
    analyst.onGetZoneList();
    analyst.onPlatformLoginBegin();
    analyst.onPlatformLoginSuccessed();
    analyst.onLoginBegin();
    analyst.onLoginSuccessed();
    analyst.onSyncGameDataStart();
    analyst.onSyncGameDataEnd();
    analyst.onSyncZoneDataStart();
    analyst.onSyncZoneDataEnd();
    analyst.onLoadGameDataStart();
    analyst.onLoadGameDataEnd();
    analyst.onEnterGameBegin();
    analyst.onEnterGameSuccessed();
  }
  std::vector<std::string> reported() { return AnalyticsRecord::shared().described(); }
};

// The id joins cluster 7, zone 3 and role 10001 with underscores.
const std::vector<std::string> kAccountReport = {"DCAccount::login(7_3_10001, S3风暴)", "DCAccount::setLevel(12)",
                                                 "DCCoin::setCoinNum(70, 宝石)", "DCCoin::setCoinNum(900, 金币)"};

// The end of Step_008 is reported on every entry, even when its begin was not.
std::vector<std::string> endThenAccount() {
  std::vector<std::string> calls = {"DCEvent::onEventEnd(Step_008)"};
  calls.insert(calls.end(), kAccountReport.begin(), kAccountReport.end());
  return calls;
}

}  // namespace

TEST_F(Analyst, ANewInstallationReportsTheFunnelOnceInRoadOrder) {
  RuntimeLinks::shared().clusterId = [] { return 7LL; };
  analyst.onStart("apple");
  walkTheRoad();
  std::vector<std::string> expected = {"DCEvent::onEvent(Step_001)", "DCEvent::onEvent(Step_002)"};
  // These five begin and end pairs match the five paired stages of the road, from the platform
  // login to loading the game data.
  for (const char* step : {"Step_003", "Step_004", "Step_005", "Step_006", "Step_007"}) {
    expected.push_back(std::string("DCEvent::onEventBegin(") + step + ")");
    expected.push_back(std::string("DCEvent::onEventEnd(") + step + ")");
  }
  // Only the begin is added here, since endThenAccount supplies the matching end. The full list
  // has 2 + 10 + 1 + 5 = 18 calls.
  expected.push_back("DCEvent::onEventBegin(Step_008)");
  for (const auto& call : endThenAccount()) expected.push_back(call);
  EXPECT_EQ(reported(), expected);
  // Reading the settings back from disk proves the flag was written out and not just held in
  // memory. The default of true below means that false can only come from the stored value.
  engine::Settings::shared().reloadFromDisk();
  EXPECT_TRUE(engine::Settings::shared().has(kSetting));
  EXPECT_FALSE(engine::Settings::shared().getBool(kSetting, true)) << "stored and flushed";

  // Back to the login screen and in again, same process: only the end of the last step and the account.
  AnalyticsRecord::shared().clear();
  walkTheRoad();
  EXPECT_EQ(reported(), endThenAccount());
}

TEST_F(Analyst, AKnownInstallationReportsOnlyTheEntries) {
  RuntimeLinks::shared().clusterId = [] { return 7LL; };
  // Must be stored before onStart, so that the launch already counts as a known installation.
  engine::Settings::shared().setBool(kSetting, false);
  analyst.onStart("91");
  walkTheRoad();
  EXPECT_EQ(reported(), endThenAccount());
}

TEST_F(Analyst, WithoutGameDataTheAccountIdBeginsWithZeroAndAnUnknownZoneHasNoServerText) {
  engine::Settings::shared().setBool(kSetting, false);
  // Only zone 3 is loaded, so zone 9 still appears in the id but has no server text. No cluster
  // hook is set, which gives the leading 0.
  User::Self()->zoneId = 9;
  analyst.onEnterGameSuccessed();
  auto calls = reported();
  ASSERT_GE(calls.size(), 2u);
  // Index 0 is the end of Step_008; the account login follows it.
  EXPECT_EQ(calls[1], "DCAccount::login(0_9_10001, )");
}

// The last number of a coin report is the user's balance as it stands, not one worked out from the
// amount: gaining 30 still reports 70. A null reason becomes empty text, the level comes from the
// argument and not from the user's 12, and a skin, which has no count, is reported as 1.
TEST_F(Analyst, GainsAndLossesCarryTheirKindCurrencyAndBalance) {
  analyst.onGetGem(30, "充值");
  analyst.onConsumeGem(5, "抽卡");
  analyst.onGetMoney(100, nullptr);
  analyst.onConsumeMoney(40, "升级");
  analyst.onPlayLevelUp(13);
  analyst.onLogout();
  analyst.onGetItem(100094, 2, "掉落");
  analyst.onConsumeItem(100094, 1, "使用");
  analyst.onGetCard(500001, 1, "抽卡");
  analyst.onConsumeCard(500001, 1, "进化");
  analyst.onGetEquip(400001, 1, "合成");
  analyst.onConsumeEquip(400001, 1, "出售");
  analyst.onGetSkin(800001, "购买");
  EXPECT_EQ(reported(), (std::vector<std::string>{
                            "DCCoin::gain(充值, 宝石, 30, 70)", "DCCoin::lost(抽卡, 宝石, 5, 70)",
                            "DCCoin::gain(, 金币, 100, 900)", "DCCoin::lost(升级, 金币, 40, 900)",
                            "DCAccount::setLevel(13)", "DCAccount::logout()", "DCItem::get(100094, 道具, 2, 掉落)",
                            "DCItem::consume(100094, 道具, 1, 使用)", "DCItem::get(500001, 卡片, 1, 抽卡)",
                            "DCItem::consume(500001, 卡片, 1, 进化)", "DCItem::get(400001, 装备, 1, 合成)",
                            "DCItem::consume(400001, 装备, 1, 出售)", "DCItem::get(800001, 皮肤, 1, 购买)"}));
}

TEST_F(Analyst, PurchasesNameTheirCurrency) {
  struct Case {
    int code;
    const char* name;
  };
  // Code 3 stands for any unlisted currency and must come out as 未知.
  for (const Case& c :
       {Case{1, "金币"}, Case{2, "宝石"}, Case{150005, "虚空精粹"}, Case{150006, "英勇奖章"}, Case{3, "未知"}}) {
    // Each case expects exactly one call, so the previous case's call has to go first.
    AnalyticsRecord::shared().clear();
    analyst.onBuyItem(100001, 3, 60, c.code);
    EXPECT_EQ(reported(),
              (std::vector<std::string>{std::string("DCItem::buy(100001, 道具, 3, 60, ") + c.name + ", )"}));
  }
}
