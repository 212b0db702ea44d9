/*
 * Gives the shared texts one constant each, so a misspelt constant fails to compile, while a
 * misspelt literal would just match nothing. Each namespace declares its names and then lists the
 * numbered ones in kAll, where the index is the id. A new numbered name needs both a constant and
 * an entry; an entry put anywhere but at the end shifts the ids after it. The constants are
 * inline, so the source files that include them share one definition.
 */
#pragma once

// The names the game shares by text: servlet names (in every servlet address) and notification names
// (posted by models, observed by screens). A name's place in its list is its id.

namespace servlet {

// Ids count from 0 in the order of declaration: kCheckLoginServlet is 0 and kFBGetPrizeServlet is
// 32. The constants are plain character pointers, so == between two of them compares addresses;
// use strcmp or std::string to compare the text.
inline constexpr const char* kCheckLoginServlet = "CheckLoginServlet";
inline constexpr const char* kLoginServlet = "LoginServlet";
// Id 2. In an address the question mark opens the query, so text appended directly after this name
// reads as parameters. A lookup must include the mark, as the name without it is a different text.
inline constexpr const char* kGetServerBaseInfoServlet = "GetServerBaseInfoServlet?";  // the "?" is part of the name
inline constexpr const char* kGetGameBaseInfoServlet = "GetGameBaseInfoServlet?";      // the "?" is part of the name
// From here to the end of the servlet list no name carries a question mark.
inline constexpr const char* kGetResourceServlet = "GetResourceServlet";
inline constexpr const char* kPlatLoginServlet = "PlatLoginServlet";
inline constexpr const char* kEnterGameServlet = "EnterGameServlet";
inline constexpr const char* kPVEServlet = "PVEServlet";
inline constexpr const char* kChangeFormationServlet = "ChangeFormationServlet";
inline constexpr const char* kUpgradeCardServlet = "UpgradeCardServlet";
inline constexpr const char* kCompositeCardServlet = "CompositeCardServlet";
inline constexpr const char* kRecipeDebrisServlet = "RecipeDebrisServlet";
inline constexpr const char* kGachaServlet = "GachaServlet";
inline constexpr const char* kBuyServlet = "BuyServlet";
inline constexpr const char* kRechargeServlet = "RechargeServlet";
inline constexpr const char* kNoticeServlet = "NoticeServlet";
inline constexpr const char* kMoveSkinServlet = "MoveSkinServlet";
inline constexpr const char* kBuySkinServlet = "BuySkinServlet";
inline constexpr const char* kCompositeEquipServlet = "CompositeEquipServlet";
// Id 19. This text spells out "Equipment", while its neighbours 18 and 20 use "Equip"; the name
// cannot be built from theirs.
inline constexpr const char* kEnhancedEquipmentServlet = "EnhancedEquipmentServlet";
inline constexpr const char* kMoveEquipServlet = "MoveEquipServlet";
inline constexpr const char* kUseItemServlet = "UseItemServlet";
inline constexpr const char* kRoleBaseServlet = "RoleBaseServlet";
inline constexpr const char* kCompeteServlet = "CompeteServlet";
inline constexpr const char* kSellServlet = "SellServlet";
inline constexpr const char* kTaskServlet = "TaskServlet";
inline constexpr const char* kVipServlet = "VipServlet";
inline constexpr const char* kActivityServlet = "ActivityServlet";
inline constexpr const char* kPublicServlet = "PublicServlet";
inline constexpr const char* kGiftCodeServlet = "GiftCodeServlet";
inline constexpr const char* kFBPrizeListServlet = "FBPrizeListServlet";
inline constexpr const char* kFBInviteServlet = "FBInviteServlet";
inline constexpr const char* kFBGetPrizeServlet = "FBGetPrizeServlet";

// In id order.
inline constexpr const char* kAll[] = {
    kCheckLoginServlet,
    kLoginServlet,
    kGetServerBaseInfoServlet,
    kGetGameBaseInfoServlet,
    kGetResourceServlet,
    kPlatLoginServlet,
    kEnterGameServlet,
    kPVEServlet,
    kChangeFormationServlet,
    kUpgradeCardServlet,
    kCompositeCardServlet,
    kRecipeDebrisServlet,
    kGachaServlet,
    kBuyServlet,
    kRechargeServlet,
    kNoticeServlet,
    kMoveSkinServlet,
    kBuySkinServlet,
    kCompositeEquipServlet,
    kEnhancedEquipmentServlet,
    kMoveEquipServlet,
    kUseItemServlet,
    kRoleBaseServlet,
    kCompeteServlet,
    kSellServlet,
    kTaskServlet,
    kVipServlet,
    kActivityServlet,
    kPublicServlet,
    kGiftCodeServlet,
    kFBPrizeListServlet,
    kFBInviteServlet,
    kFBGetPrizeServlet,
};

}  // namespace servlet

namespace notification {

// Ids start again at 0, so a number means something only together with its list: 0 is kRoleUpdated
// here and kCheckLoginServlet among the servlets. The last numbered name,
// kTriggerActivityBarReload, is 53.
inline constexpr const char* kRoleUpdated = "RoleUpdated";
inline constexpr const char* kOutOfPvpEnergy = "OutOfPvpEnergy";
// The two successes, 2 and 3, come before their failures, 4 and 5, so each failure is its success
// plus 2. In most later pairs the failure follows directly, as with kAreaSwept at 6 and
// kAreaSweepFailed at 7, so no fixed step leads from one to the other.
inline constexpr const char* kPveEnergyRefilled = "PveEnergyRefilled";
inline constexpr const char* kPvpEnergyRefilled = "PvpEnergyRefilled";
inline constexpr const char* kPveEnergyRefillFailed = "PveEnergyRefillFailed";
inline constexpr const char* kPvpEnergyRefillFailed = "PvpEnergyRefillFailed";
inline constexpr const char* kAreaSwept = "AreaSwept";
inline constexpr const char* kAreaSweepFailed = "AreaSweepFailed";
inline constexpr const char* kVipTaskUpdated = "VipTaskUpdated";
inline constexpr const char* kVipTaskUpdateFailed = "VipTaskUpdateFailed";
// The success says "Got" and the failure "Get", so adding "Failed" to the success text does not
// give the failure name.
inline constexpr const char* kVipTaskGotReward = "VipTaskGotReward";
inline constexpr const char* kVipTaskGetRewardFailed = "VipTaskGetRewardFailed";
inline constexpr const char* kBossBaseSynced = "BossBaseSynced";
inline constexpr const char* kBossBaseSyncFailed = "BossBaseSyncFailed";
inline constexpr const char* kBossFightInfoGot = "BossFightInfoGot";
inline constexpr const char* kBossFightInfoGotFailed = "BossFightInfoGotFailed";
// Pairs with kBossFightFailed, which drops the "Got", while kBossFightInfoGot above pairs with
// kBossFightInfoGotFailed, which keeps it.
inline constexpr const char* kBossFightGot = "BossFightGot";
inline constexpr const char* kBossFightFailed = "BossFightFailed";
// Id 18. The text differs from the constant's name in capitals and underscore, so a text search
// for one does not find the other.
inline constexpr const char* kFightCdUpdate = "FIGHTCD_UPDATE";
inline constexpr const char* kEncouraged = "Encouraged";
inline constexpr const char* kEncourageFailed = "EncourageFailed";
// From here to kLevelRankRewardFailed the success has the bare name and the failure adds "Failed".
// Each success text is thus a prefix of its failure, and only a comparison of the whole text tells
// them apart.
inline constexpr const char* kQueryArenaRanks = "QueryArenaRanks";
inline constexpr const char* kQueryArenaRanksFailed = "QueryArenaRanksFailed";
inline constexpr const char* kQueryLevelRanks = "QueryLevelRanks";
inline constexpr const char* kQueryLevelRanksFailed = "QueryLevelRanksFailed";
inline constexpr const char* kQueryBushRanks = "QueryBushRanks";
inline constexpr const char* kQueryBushRanksFailed = "QueryBushRanksFailed";
inline constexpr const char* kArenaRankReward = "ArenaRankReward";
inline constexpr const char* kArenaRankRewardFailed = "ArenaRankRewardFailed";
inline constexpr const char* kLevelRankReward = "LevelRankReward";
inline constexpr const char* kLevelRankRewardFailed = "LevelRankRewardFailed";
// Successes 31 and 32 come first and failures 33 and 34 after them, again a step of 2.
inline constexpr const char* kEquipContImproved = "EquipContImproved";
inline constexpr const char* kEquipImproved = "EquipImproved";
inline constexpr const char* kEquipContImproveFailed = "EquipContImproveFailed";
inline constexpr const char* kEquipImproveFailed = "EquipImproveFailed";
// Id 35, with no failure partner in the list.
inline constexpr const char* kItemBought = "ItemBought";
inline constexpr const char* kStarReward = "StarReward";
inline constexpr const char* kStarRewardFailed = "StarRewardFailed";
inline constexpr const char* kSwapEquip = "SwapEquip";
inline constexpr const char* kSwapEquipFailed = "SwapEquipFailed";
// Three names belong together here: the beginning is 40, the success 41 and the failure 42.
inline constexpr const char* kBeginGetQuestReward = "BeginGetQuestReward";
inline constexpr const char* kGotQuestReward = "GotQuestReward";
inline constexpr const char* kGetQuestRewardFailed = "GetQuestRewardFailed";
inline constexpr const char* kActivityButtonClicked = "ActivityButtonClicked";
inline constexpr const char* kMeditationClicked = "MeditationClicked";
inline constexpr const char* kEnergyRestored = "EnergyRestored";
// The spelling "Featch" is part of the text. Correcting it here alone would break the match with
// any place that writes the text out.
inline constexpr const char* kOnFeatchActivityVersion = "OnFeatchActivityVersion";
inline constexpr const char* kGotMonthlyCardBonus = "GotMonthlyCardBonus";
inline constexpr const char* kGetMonthlyCardBonusFailed = "GetMonthlyCardBonusFailed";
inline constexpr const char* kGotDrawCardsCandidates = "GotDrawCardsCandidates";
inline constexpr const char* kGetDrawCardsCandidatesFailed = "GetDrawCardsCandidatesFailed";
// The pair differs in two places, "Drawn" against "Draw" and "Cards" against "Card", so neither
// text can be derived from the other by a suffix.
inline constexpr const char* kDrawnTwistedFateCards = "DrawnTwistedFateCards";
inline constexpr const char* kDrawTwistedFateCardFailed = "DrawTwistedFateCardFailed";
// Id 53; the next name appended to the list would get 54.
inline constexpr const char* kTriggerActivityBarReload = "TriggerActivityBarReload";

// Posted by the player object whenever a reply has brought its notices; not one of the numbered names.
inline constexpr const char* kRoleNoticesUpdated = "RoleNoticesUpdated";
// Posted by the Java payment side through the native helper; the failure carries its text.
inline constexpr const char* kPayAsynSucceeded = "PayAsynSucceeded";
// Like the two names before it, this one is absent from kAll and so has no id; a loop over kAll
// does not meet it.
inline constexpr const char* kPayAsynFailed = "PayAsynFailed";

// In id order.
inline constexpr const char* kAll[] = {
    kRoleUpdated,
    kOutOfPvpEnergy,
    kPveEnergyRefilled,
    kPvpEnergyRefilled,
    kPveEnergyRefillFailed,
    kPvpEnergyRefillFailed,
    kAreaSwept,
    kAreaSweepFailed,
    kVipTaskUpdated,
    kVipTaskUpdateFailed,
    kVipTaskGotReward,
    kVipTaskGetRewardFailed,
    kBossBaseSynced,
    kBossBaseSyncFailed,
    kBossFightInfoGot,
    kBossFightInfoGotFailed,
    kBossFightGot,
    kBossFightFailed,
    kFightCdUpdate,
    kEncouraged,
    kEncourageFailed,
    kQueryArenaRanks,
    kQueryArenaRanksFailed,
    kQueryLevelRanks,
    kQueryLevelRanksFailed,
    kQueryBushRanks,
    kQueryBushRanksFailed,
    kArenaRankReward,
    kArenaRankRewardFailed,
    kLevelRankReward,
    kLevelRankRewardFailed,
    kEquipContImproved,
    kEquipImproved,
    kEquipContImproveFailed,
    kEquipImproveFailed,
    kItemBought,
    kStarReward,
    kStarRewardFailed,
    kSwapEquip,
    kSwapEquipFailed,
    kBeginGetQuestReward,
    kGotQuestReward,
    kGetQuestRewardFailed,
    kActivityButtonClicked,
    kMeditationClicked,
    kEnergyRestored,
    kOnFeatchActivityVersion,
    kGotMonthlyCardBonus,
    kGetMonthlyCardBonusFailed,
    kGotDrawCardsCandidates,
    kGetDrawCardsCandidatesFailed,
    kDrawnTwistedFateCards,
    kDrawTwistedFateCardFailed,
    kTriggerActivityBarReload,
};

}  // namespace notification
