/*
 * Compares the lists of servlet and notification names, entry by entry, with copies written out
 * here. Order counts as much as spelling, so an entry that is inserted, moved or renamed fails
 * until the copy is changed as well.
 */
#include "base/GameNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// Taking the list by reference to an array lets the compiler work out its length N. A plain
// pointer would not compile here, and no separate count can get out of step with the list.
template <std::size_t N>
std::vector<std::string> names(const char* const (&list)[N]) {
  return {std::begin(list), std::end(list)};
}
}  // namespace

TEST(GameNames, ServletNamesByIdKeepTheirQuestionMarks) {
  // The position in this list is the id, so the third name has id 2. Two of the names end in a
  // question mark that belongs to the string, while the others have none.
  const std::vector<std::string> expected = {
      "CheckLoginServlet",
      "LoginServlet",
      "GetServerBaseInfoServlet?",
      "GetGameBaseInfoServlet?",
      "GetResourceServlet",
      "PlatLoginServlet",
      "EnterGameServlet",
      "PVEServlet",
      "ChangeFormationServlet",
      "UpgradeCardServlet",
      "CompositeCardServlet",
      "RecipeDebrisServlet",
      "GachaServlet",
      "BuyServlet",
      "RechargeServlet",
      "NoticeServlet",
      "MoveSkinServlet",
      "BuySkinServlet",
      "CompositeEquipServlet",
      "EnhancedEquipmentServlet",
      "MoveEquipServlet",
      "UseItemServlet",
      "RoleBaseServlet",
      "CompeteServlet",
      "SellServlet",
      "TaskServlet",
      "VipServlet",
      "ActivityServlet",
      "PublicServlet",
      "GiftCodeServlet",
      "FBPrizeListServlet",
      "FBInviteServlet",
      "FBGetPrizeServlet",
  };
  EXPECT_EQ(names(servlet::kAll), expected);
  // Ties the named constant to the same text as its list entry, question mark included.
  EXPECT_STREQ(servlet::kGetServerBaseInfoServlet, "GetServerBaseInfoServlet?");
}

TEST(GameNames, NotificationNamesInHeaderOrder) {
  const std::vector<std::string> expected = {
      "RoleUpdated",
      "OutOfPvpEnergy",
      "PveEnergyRefilled",
      "PvpEnergyRefilled",
      "PveEnergyRefillFailed",
      "PvpEnergyRefillFailed",
      "AreaSwept",
      "AreaSweepFailed",
      "VipTaskUpdated",
      "VipTaskUpdateFailed",
      "VipTaskGotReward",
      "VipTaskGetRewardFailed",
      "BossBaseSynced",
      "BossBaseSyncFailed",
      "BossFightInfoGot",
      "BossFightInfoGotFailed",
      "BossFightGot",
      "BossFightFailed",
      "FIGHTCD_UPDATE",
      "Encouraged",
      "EncourageFailed",
      "QueryArenaRanks",
      "QueryArenaRanksFailed",
      "QueryLevelRanks",
      "QueryLevelRanksFailed",
      "QueryBushRanks",
      "QueryBushRanksFailed",
      "ArenaRankReward",
      "ArenaRankRewardFailed",
      "LevelRankReward",
      "LevelRankRewardFailed",
      "EquipContImproved",
      "EquipImproved",
      "EquipContImproveFailed",
      "EquipImproveFailed",
      "ItemBought",
      "StarReward",
      "StarRewardFailed",
      "SwapEquip",
      "SwapEquipFailed",
      "BeginGetQuestReward",
      "GotQuestReward",
      "GetQuestRewardFailed",
      "ActivityButtonClicked",
      "MeditationClicked",
      "EnergyRestored",
      "OnFeatchActivityVersion",
      "GotMonthlyCardBonus",
      "GetMonthlyCardBonusFailed",
      "GotDrawCardsCandidates",
      "GetDrawCardsCandidatesFailed",
      "DrawnTwistedFateCards",
      "DrawTwistedFateCardFailed",
      "TriggerActivityBarReload",
  };
  EXPECT_EQ(names(notification::kAll), expected);
  // This value is spelt in capitals, unlike its neighbours, and has to stay so for senders and
  // listeners that compare the text.
  EXPECT_STREQ(notification::kFightCdUpdate, "FIGHTCD_UPDATE");
  // A set drops repeated names, so two notifications sharing one text would bring the size below
  // 54.
  EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 54u);
}
