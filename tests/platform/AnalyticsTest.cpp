/*
 * Calls the analytics wrappers one after another and checks that the shared AnalyticsRecord holds
 * each call, in order, with its arguments as text. The record is shared by the process, so the
 * test expects it to be empty at the start and clears it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AnalyticsRecord.h"
#include "platform/DCAccount.h"
#include "platform/DCCoin.h"
#include "platform/DCEvent.h"
#include "platform/DCItem.h"

using platform::AnalyticsRecord;

TEST(Analytics, WrappersRecordTheirCallsInOrder) {
  DCEvent::onEvent("Step_001");
  DCEvent::onEventBegin("Step_003");
  DCEvent::onEventEnd("Step_003");
  DCAccount::login("0_3_1001", "S3晨曦");
  DCAccount::setLevel(12);
  DCCoin::setCoinNum(70, "宝石");
  DCCoin::gain("充值", "宝石", 30, 100);
  // 5000000000 is beyond 32 bits, so the wrapper has to carry the amount in a 64-bit type.
  DCCoin::lost("每日领取", "金币", 5000000000LL, 0);
  // The empty last argument is still recorded and shows as a trailing comma and space in the
  // description.
  DCItem::buy("150005", "道具", 2, 40, "虚空精粹", "");
  DCItem::get("510101", "卡片", 1, "竞技场奖励");
  DCItem::consume("120001", "装备", 3, "强化");
  DCAccount::logout();
  EXPECT_EQ(AnalyticsRecord::shared().described(),
            (std::vector<std::string>{
                "DCEvent::onEvent(Step_001)", "DCEvent::onEventBegin(Step_003)", "DCEvent::onEventEnd(Step_003)",
                "DCAccount::login(0_3_1001, S3晨曦)", "DCAccount::setLevel(12)", "DCCoin::setCoinNum(70, 宝石)",
                "DCCoin::gain(充值, 宝石, 30, 100)", "DCCoin::lost(每日领取, 金币, 5000000000, 0)",
                "DCItem::buy(150005, 道具, 2, 40, 虚空精粹, )", "DCItem::get(510101, 卡片, 1, 竞技场奖励)",
                "DCItem::consume(120001, 装备, 3, 强化)", "DCAccount::logout()"}));
  // Index 6 is the seventh call, the gain above; its numbers are stored as strings.
  EXPECT_EQ(AnalyticsRecord::shared().calls()[6],
            (platform::AnalyticsCall{"DCCoin::gain", {"充值", "宝石", "30", "100"}}));
  AnalyticsRecord::shared().clear();
  EXPECT_TRUE(AnalyticsRecord::shared().calls().empty());
}
