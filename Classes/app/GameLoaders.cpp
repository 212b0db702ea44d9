/*
 * Ties the class names used for screens, dialogs and cells to the functions that supply their node
 * builders. There are two tables: one is registered as a whole at start-up, the other pairs a
 * layout path with a class name and a builder function for use with that layout. Both store
 * function pointers made by the make template, so filling a table creates no builder.
 * registerStartupLoaders walks the first table, calls each function and puts the result in the
 * registry; it also gives GameManager the function that creates scenes. The per-layout table is
 * only handed out, and nothing here registers it.
 */
#include "app/GameLoaders.h"

#include "account/AccountMainLayer.h"
#include "account/AccountTipsLayer.h"
#include "account/BindMailLayer.h"
#include "account/ChangePasswordLayer.h"
#include "account/LoginScene.h"
#include "account/NickNameInputLayer.h"
#include "account/RecoverPasswordLayer.h"
#include "account/ServerListLayer.h"
#include "account/SettingScene.h"
#include "app/MainMenuScene.h"
#include "app/SceneCatalog.h"
#include "battle/BattleFateStartIcon.h"
#include "battle/BattleFateStartLayer.h"
#include "battle/BattleFateStartLeftCell.h"
#include "battle/BattleFateStartRightCell.h"
#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleLoseConfirmDialogForPve.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "battle/BattleTimeNode.h"
#include "battle/BuffEffectNode.h"
#include "battle/FateSkillTransformLayer.h"
#include "battle/HeroEyeObject.h"
#include "battle/HeroObject.h"
#include "battle/OpenShowLayer.h"
#include "heroes/bag/BagItem.h"
#include "heroes/bag/BagScene.h"
#include "heroes/bag/SellConfirmDialog.h"
#include "heroes/equipment/EquipChangeUser.h"
#include "heroes/equipment/EquipChangeUserItem.h"
#include "heroes/equipment/EquipCombineCell.h"
#include "heroes/equipment/EquipCombineLayer.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveCell.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipListCell.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/EquipMainScene.h"
#include "heroes/equipment/InhibitorCell.h"
#include "heroes/equipment/InhibitorScene.h"
#include "heroes/equipment/SwapEquipTable.h"
#include "heroes/equipment/SwapEquipTableCell.h"
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"
#include "heroes/formation/HeroAuxiliaryFormationPropertyCell.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/formation/HeroFormationFateMenuCell.h"
#include "heroes/formation/HeroFormationFateMenuCellText.h"
#include "heroes/formation/HeroFormationHeroSet.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "heroes/formation/HeroPickupCell.h"
#include "heroes/formation/HeroPickupLayer.h"
#include "heroes/growth/HeroAdvanceConfirmLayer.h"
#include "heroes/growth/HeroAdvanceResult.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "heroes/growth/HeroLevelUpConfirmLayer.h"
#include "heroes/growth/HeroLevelUpResultLayer.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroOverviewScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "heroes/growth/HeroSkinTableCell.h"
#include "heroes/handbook/EquipHandbookCell.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"
#include "heroes/handbook/HandbookScene.h"
#include "heroes/handbook/HeroHandbookCell.h"
#include "heroes/handbook/HeroHandbookDetailGotList.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"
#include "heroes/handbook/HeroSkillInfoLayer.h"
#include "modes/arena/GankConfirm.h"
#include "modes/arena/LadderCandidateUI.h"
#include "modes/arena/LadderScene.h"
#include "modes/arena/RobCombineResult.h"
#include "modes/arena/RobFormulaCell.h"
#include "modes/arena/RobFormulaCombine.h"
#include "modes/arena/RobMainScene.h"
#include "modes/arena/RobPlayerCell.h"
#include "modes/arena/RobPlayersDialog.h"
#include "modes/arena/RobRandomConfirm.h"
#include "modes/arena/RobRandomFormulaCell.h"
#include "modes/arena/RobRandomResultDialog.h"
#include "modes/arena/RobResultDialog.h"
#include "modes/boss/BushActivity.h"
#include "modes/boss/CombatRankHeroCell.h"
#include "modes/boss/CombatRankScene.h"
#include "modes/boss/CombatRankTeamCell.h"
#include "modes/boss/DungeonActivity.h"
#include "modes/boss/DungeonBattlePoint.h"
#include "modes/boss/DungeonBossEncourage.h"
#include "modes/boss/DungeonBossScene.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/boss/DungeonPoint.h"
#include "modes/explore/ExploreHudItem.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExploreHudQuitDialog.h"
#include "modes/explore/OpenBoxUI.h"
#include "modes/explore/PvEMiniMapLayer.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/CaveSweepReward.h"
#include "modes/maps/CaveSweepRewardItem.h"
#include "modes/maps/ChallengeAreaScene.h"
#include "modes/maps/ConfirmMap.h"
#include "modes/maps/PveSweepConfirm.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RegionMapScene.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "modes/maps/SweepConfirm.h"
#include "modes/maps/SweepConfirmMap.h"
#include "modes/maps/SweepReward.h"
#include "modes/maps/SweepRewardItem.h"
#include "modes/maps/WorldMapScene.h"
#include "modes/maps/ZoneBox.h"
#include "modes/maps/ZoneBoxConfirm.h"
#include "modes/maps/ZoneMapCell.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAFightCell.h"
#include "modes/tower/GAHelpLayer.h"
#include "modes/tower/GAHelpText.h"
#include "modes/tower/GAHeroCell.h"
#include "modes/tower/GAHeroFormationCell.h"
#include "modes/tower/GAHeroSelectCell.h"
#include "modes/tower/GAInviteFriendCell.h"
#include "modes/tower/GAInviteFriendsLayer.h"
#include "modes/tower/GAMap.h"
#include "modes/tower/GAMapCell.h"
#include "modes/tower/GAReadyForBattleLayer.h"
#include "modes/tower/GASelectHeroLayer.h"
#include "modes/tower/GAStarCell.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "runtime/AppLogoLayer.h"
#include "runtime/CCControlButtonLoaderEx.h"
#include "runtime/CCControlSoundButton.h"
#include "runtime/CCLabelBMFontLoaderEx.h"
#include "runtime/CCLabelTTFLoaderEx.h"
#include "runtime/CCMenuItemSound.h"
#include "runtime/CCRichLabelTTFLoader.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/GemNotEnoughDialog.h"
#include "runtime/GenericItemWithText.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"
#include "runtime/LogoLayer.h"
#include "runtime/NumberCircle.h"
#include "runtime/PieceIconCell.h"
#include "runtime/RatingStar.h"
#include "runtime/SVMenu.h"
#include "runtime/Tutorial.h"
#include "shop/AchievementScene.h"
#include "shop/ActivityButton.h"
#include "shop/ActivityNoticeLayer.h"
#include "shop/ActivityScene.h"
#include "shop/ArenaOrDailyReward.h"
#include "shop/ConsumptionRefundScene.h"
#include "shop/ContinueRewardCell.h"
#include "shop/ContinueRewardLayer.h"
#include "shop/ConvertKeyLayer.h"
#include "shop/DailyQuestItem.h"
#include "shop/DailyQuestScene.h"
#include "shop/DailyRewardLayer.h"
#include "shop/EvaluationRewardItem.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/FirstPayX3Scene.h"
#include "shop/LevelCompetitionActivity.h"
#include "shop/LotteryConfirmLayer.h"
#include "shop/LotteryGotHeroLayer.h"
#include "shop/LotteryMultiResultLayer.h"
#include "shop/LotteryResult.h"
#include "shop/LotteryScene.h"
#include "shop/LotteryTableCell.h"
#include "shop/LuckyRollerCell.h"
#include "shop/LuckyRollerDialoguePerson.h"
#include "shop/LuckyRollerDialogueServerFailure.h"
#include "shop/LuckyRollerDialogueServerSuccess.h"
#include "shop/LuckyRollerHelpText.h"
#include "shop/LuckyRollerScene.h"
#include "shop/LuckyRollerServerAnimation.h"
#include "shop/MilepostCell.h"
#include "shop/MilepostScene.h"
#include "shop/MonthlyCardScene.h"
#include "shop/PayItem.h"
#include "shop/PayScene.h"
#include "shop/RankCompetitionActivity.h"
#include "shop/RedBagActivity.h"
#include "shop/RestoreEnergyLayer.h"
#include "shop/StoreBuy.h"
#include "shop/StoreItem.h"
#include "shop/StoreRewardItem.h"
#include "shop/StoreScene.h"
#include "shop/SystemNoticeLayer.h"
#include "shop/SystemNoticeTableCell.h"
#include "shop/TaskActivity.h"
#include "shop/TwistedFateCard.h"
#include "shop/TwistedFateScene.h"
#include "shop/VipItem.h"
#include "shop/VipScene.h"
#include "social/ChatScene.h"
#include "social/CheckChatPlayerLayer.h"
#include "social/FBInviteFriendsButtonCell.h"
#include "social/FBInviteFriendsCell.h"
#include "social/FBInviteFriendsScene.h"
#include "social/FBInviteFriendsTips.h"
#include "social/FriendCell.h"
#include "social/FriendCheckScene.h"
#include "social/FriendDeleteConfirm.h"
#include "social/FriendDetailedList.h"
#include "social/FriendPVPConfirm.h"
#include "social/FriendScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/MessageCell.h"
#include "social/NoticeRewardCell.h"
#include "social/NoticeRewardLayer.h"
#include "social/NoticeScene.h"
#include "social/NoticeTableCell.h"
#include "social/SearchCell.h"
#include "social/SpeakerConfirmLayer.h"
#include "social/WorldChatBanner.h"
#include "social/WorldChatCell.h"
#include "social/WorldChatLayer.h"
#include "social/WorldMessageLayer.h"
#include "social/WorldNoticeCell.h"

namespace game_loaders {
namespace {

// Gives every loader class the same function type, so that one table column can hold them all. The
// address of L::loader itself would fit only if its declared return type were exactly
// engine::NodeBuilder*; a function returning a pointer to a derived class has a different type and
// does not convert. Inside this wrapper the returned pointer converts in the ordinary way. L must
// be a complete type with a static loader that can be called without arguments, so a row for a new
// class also needs that class's header among the includes. A class that does not fit stops the
// build.
template <class L>
engine::NodeBuilder* make() {
  // Runs when a table row's function is called, not when the table is built. With L as
  // CCControlButtonLoaderEx, for instance, the "Button" row holds the address of
  // make<CCControlButtonLoaderEx>, and CCControlButtonLoaderEx::loader() is first reached through
  // r.loader() in registerStartupLoaders. Nothing is cached here: calling the same row twice calls
  // loader twice, and the result goes straight to the caller. Whatever loader returns is passed on
  // unchecked, a null pointer included.
  return L::loader();
}

}  // namespace

// The table is built on the first call and then shared: a function-local static is initialised
// once, even if two threads arrive together, and later calls only return the reference. Being
// built on demand, it does not depend on the order in which static objects of other sources are
// set up. The string is the key the builder is registered under, and it need not equal the C++
// class name: "TextLabel" stands for CCLabelTTFLoaderEx. Loader names follow no single pattern
// either, as RobMainBuilderLoader for "RobMainScene" shows, so take the name from the class's
// header. Keep each key once, because a later row with the same key would replace the earlier one.
const std::vector<Registration>& startupRegistrations() {
  // The engine kinds' class names first ("TextLabel", "BitmapLabel", "Button", "MarkupLabel"), then the game's.
  static const std::vector<Registration> list = {
      {"TextLabel", &make<CCLabelTTFLoaderEx>},
      {"BitmapLabel", &make<CCLabelBMFontLoaderEx>},
      {"Button", &make<CCControlButtonLoaderEx>},
      {"MarkupLabel", &make<CCRichLabelTTFLoader>},
      {"ConfirmDialog", &make<ConfirmDialogBuilderLoader>},
      {"LogoLayer", &make<LogoLayerLoader>},
      {"ErrorDialog", &make<ErrorDialogLoader>},
      {"LoginScene", &make<LoginSceneLoader>},
      {"BattleScene", &make<BattleSceneBuilderLoader>},
      {"MainMenuScene", &make<MainMenuSceneBuilderLoader>},
      {"HeroObject", &make<HeroObjectBuilderLoader>},
      {"BuffEffectNode", &make<BuffEffectNodeLoader>},
      {"BattleTimeNode", &make<BattleTimeNodeBuilderLoader>},
      {"NickNameInputLayer", &make<NickNameInputLayerLoader>},
      {"EquipCombineCell", &make<EquipCombineCellBuilderLoader>},
      {"EquipMainScene", &make<EquipMainSceneLoader>},
      {"EquipCombineLayer", &make<EquipCombineLayerBuilderLoader>},
      {"EquipImproveCell", &make<EquipImproveCellBuilderLoader>},
      {"SVMenu", &make<SVMenuLoader>},
      {"WorldMapScene", &make<WorldMapSceneLoader>},
      {"HeroFormationLayer", &make<HeroFormationLayerLoader>},
      {"HeroRarity", &make<HeroRarityLoader>},
      {"HeroLevelUpResultLayer", &make<HeroLevelUpResultLayerLoader>},
      {"HeroLevelUpScene", &make<HeroLevelUpSceneLoader>},
      {"HeroOverviewScene", &make<HeroOverviewSceneLoader>},
      {"HeroAdvanceScene", &make<HeroAdvanceSceneLoader>},
      {"InhibitorCell", &make<InhibitorCellLoader>},
      {"InhibitorScene", &make<InhibitorSceneLoader>},
      {"HeroPickupLayer", &make<HeroPickupLayerLoader>},
      {"HeroPickupCell", &make<HeroPickupCellLoader>},
      {"LotteryScene", &make<LotterySceneLoader>},
      {"LotteryMultiResultLayer", &make<LotteryMultiResultLayerLoader>},
      {"RobMainScene", &make<RobMainBuilderLoader>},
      {"RobFormulaCell", &make<RobFormulaCellBuilderLoader>},
      {"CCMenuItemSound", &make<CCMenuItemSoundBuilderLoader>},
      {"CCControlSoundButton", &make<CCControlSoundButtonLoader>},
      {"LotteryConfirmLayer", &make<LotteryConfirmLayerLoader>},
      {"LotteryTableCell", &make<LotteryTableCellLoader>},
      {"LotteryGotHeroLayer", &make<LotteryGotHeroLayerLoader>},
      {"NoticeScene", &make<NoticeSceneLoader>},
      {"NoticeTableCell", &make<NoticeTableCellLoader>},
      {"HeroSkinScene", &make<HeroSkinSceneLoader>},
      {"HeroSkinTableCell", &make<HeroSkinTableCellLoader>},
      {"SystemNoticeLayer", &make<SystemNoticeLayerLoader>},
      {"SystemNoticeTableCell", &make<SystemNoticeTableCellLoader>},
      {"ServerListLayer", &make<ServerListLayerLoader>},
      {"OpenShowLayer", &make<OpenShowLayerLoader>},
      {"DailyRewardLayer", &make<DailyRewardLayerLoader>},
      {"ContinueRewardCell", &make<ContinueRewardCellLoader>},
      {"ContinueRewardLayer", &make<ContinueRewardLayerLoader>},
      {"NumberCircle", &make<NumberCircleLoader>},
      {"FriendScene", &make<FriendSceneLoader>},
      {"DungeonPoint", &make<DungeonPointLoader>},
      {"DungeonBattlePoint", &make<DungeonBattlePointLoader>},
      {"RedBagActivity", &make<RedBagActivityLoader>},
      {"LevelCompetitionActivity", &make<LevelCompetitionActivityLoader>},
      {"RankCompetitionActivity", &make<RankCompetitionActivityLoader>},
      {"TaskActivity", &make<TaskActivityLoader>},
      {"DungeonActivity", &make<DungeonActivityBuilderLoader>},
      {"RatingStar", &make<RatingStarLoader>},
      {"ZoneMapCell", &make<ZoneMapCellLoader>},
      {"ZoneBox", &make<ZoneBoxLoader>},
      {"GenericItemWithText", &make<GenericItemWithTextLoader>},
      {"PieceIconCell", &make<PieceIconCellLoader>},
      {"PayItem", &make<PayItemBuilderLoader>},
      {"TwistedFateCard", &make<TwistedFateCardLoader>},
      {"HeroSkillInfoLayer", &make<HeroSkillInfoLayerLoader>},
      {"WorldChatBanner", &make<WorldChatBannerLoader>},
      {"FBInviteFriendsButtonCell", &make<FBInviteFriendsButtonCellLoader>},
      {"HeroFormationHeroSet", &make<HeroFormationHeroSetLoader>},
      {"BattleFateStartIcon", &make<BattleFateStartIconLoader>},
      {"BattleFateStartLeftCell", &make<BattleFateStartLeftCellLoader>},
      {"BattleFateStartRightCell", &make<BattleFateStartRightCellLoader>},
      {"HeroEyeObject", &make<HeroEyeObjectLoader>},
      {"HeroAuxiliaryFormationHeroCell", &make<HeroAuxiliaryFormationHeroCellLoader>},
      {"HeroAuxiliaryFormationPropertyCell", &make<HeroAuxiliaryFormationPropertyCellLoader>},
      {"GeocentricAdventureScene", &make<GeocentricAdventureSceneLoader>},
      {"GAMap", &make<GAMapLoader>},
      {"GAMapCell", &make<GAMapCellLoader>},
      {"GAHeroCell", &make<GAHeroCellLoader>},
      {"GAFightCell", &make<GAFightCellLoader>},
      {"GAStarCell", &make<GAStarCellLoader>},
      {"GAHeroFormationCell", &make<GAHeroFormationCellLoader>},
      {"LuckyRollerCell", &make<LuckyRollerCellLoader>},
      {"AppLogoLayer", &make<AppLogoLayerLoader>},
  };
  // Returned by reference, so no row is copied. The vector is const and is never resized, which
  // keeps references to its rows good until static objects are destroyed at exit. A caller that
  // wants other rows has to work on its own copy.
  return list;
}

// Fills the given registry from the start-up table and sets the scene factory. It may run again on
// the same registry: each name is removed before it is added, so a second run replaces the
// builders instead of adding to them. Names in the registry that the table does not list are left
// as they are. The rows of perCallLayouts are not touched, so a class listed only there, such as
// "PayScene" or "BagScene", is not in the registry through this call. AppDelegate calls it during
// launch, ahead of the search paths and the first scene.
void registerStartupLoaders(engine::BuilderRegistry& registry) {
  // A setting of GameManager as a whole, not of the registry passed in: whichever registry is
  // filled, the same function is set again. It is stored as a function pointer, so no scene is
  // created here. It has to be in place before a scene is asked for by its id, as the launch does
  // with kSceneLogo once this function has returned.
  GameManager::setSceneFactory(&SceneCatalog::create);
  // Goes through the rows in table order, the engine kinds first. For the row "Button" the steps
  // are: drop what the registry holds under "Button", call make<CCControlButtonLoaderEx>, and add
  // the builder it returns under "Button". Every row is handled by itself, so the order would
  // matter only if two rows shared a name; then the later one would stay.
  for (const Registration& r : startupRegistrations()) {
    // Has to come before add. The registry may already hold a builder under this name, from an
    // earlier run or from whoever set the registry up, and the builder of this table is the one
    // meant to serve the name. Swapping the two lines would take out the builder that was just
    // added and leave the name without one.
    registry.remove(r.className);
    // The function is called here, once for each row and each run, so the registry gets the result
    // of a fresh call and not a pointer kept in the table. The table owns no builder, and after
    // this line nothing in this function refers to the one that was added.
    registry.add(r.className, r.loader());
  }
}

// Each row joins three things: the path of a layout, a class name, and the function that supplies
// the builder for that name. The path alone is no key. "WorldMessageMenu_CheckMessage.ccbi"
// appears with both "WorldChatLayer" and "WorldMessageLayer", and
// "HeroesHandbook_Equip_Detailed.ccbi" with both "EquipHandbookDetailLayer" and
// "EquipHandbookCell", so a search has to compare the class name too, or be ready for more than
// one row. The reverse holds as well: "EquipDetail" is listed for three layouts and "Tutorial" for
// three overlays, each time with the same builder function.
const std::vector<PerCallLayout>& perCallLayouts() {
  // The strings are not checked by the compiler, so a slip shows only when the layout is used.
  // Spelling and capitals are part of the value: "CheckEquit_New.ccbi" and
  // "ImprovedEquipSuccess_new.ccbi" are names to match, and tidying one here without renaming the
  // layout would part the two. The class name is free of the C++ name: "InviteFriendsScene" uses
  // FBInviteFriendsSceneLoader, "HeroesHandbookMenu" uses HandbookSceneLoader, and
  // GADialogueLoader serves five names from "GADialogueCallFriend" to "GADialogueRevive".
  // "ConfirmDialog", "NoticeScene" and "NoticeTableCell" are in the start-up table too, with the
  // same loaders; change both places together.
  static const std::vector<PerCallLayout> list = {
      {"CCBPublish/CCB/ToolTips.ccbi", "HintDialog", &make<HintDialogBuilderLoader>},
      {"CCBPublish/CCB/PickupItem2.ccbi", "ConfirmDialog", &make<ConfirmDialogBuilderLoader>},
      {"CCBPublish/CCB/PlayerLevelUp.ccbi", "ConfirmDialog", &make<ConfirmDialogBuilderLoader>},
      {"CCBPublish/CCB/Tip_GemNotEnough.ccbi", "GemNotEnoughDialog", &make<GemNotEnoughDialogLoader>},
      // Recharge, VIP, the store, the achievements and the monthly card.
      {"CCBPublish/CCB/PayMenu.ccbi", "PayScene", &make<PaySceneBuilderLoader>},
      {"CCBPublish/CCB/VipMenu.ccbi", "VipScene", &make<VipSceneBuilderLoader>},
      {"CCBPublish/CCB/VipList.ccbi", "VipItem", &make<VipItemBuilderLoader>},
      {"CCBPublish/CCB/ShopMenu.ccbi", "StoreScene", &make<StoreSceneBuilderLoader>},
      {"CCBPublish/CCB/ShopMenuList.ccbi", "StoreItem", &make<StoreItemBuilderLoader>},
      {"CCBPublish/CCB/Shop_Confirm.ccbi", "StoreBuy", &make<StoreBuyBuilderLoader>},
      {"CCBPublish/CCB/Shop_BonusList.ccbi", "StoreRewardItem", &make<StoreRewardItemBuilderLoader>},
      {"CCBPublish/CCB/Shop_BonusList_Evaluation.ccbi", "StoreRewardEvaluationItem",
       &make<EvaluationRewardItemBuilderLoader>},
      {"CCBPublish/CCB/AchievementBonusMenu.ccbi", "AchievementScene", &make<AchievementSceneBuilderLoader>},
      {"CCBPublish/CCB/Activity_MonthCard.ccbi", "MonthlyCardScene", &make<MonthlyCardSceneLoader>},
      {"CCBPublish/CCB/Activity_PrepaidBack.ccbi", "ConsumptionRefundScene", &make<ConsumptionRefundSceneLoader>},
      {"CCBPublish/CCB/Rank_BonusTips.ccbi", "ArenaOrDailyReward", &make<ArenaOrDailyRewardLoader>},
      {"CCBPublish/CCB/Bonus_EveryDayLogin.ccbi", "ArenaOrDailyReward", &make<ArenaOrDailyRewardLoader>},
      {"CCBPublish/CCB/Bonus_Energy.ccbi", "RestoreEnergyLayer", &make<RestoreEnergyLayerLoader>},
      {"CCBPublish/CCB/RunOutEnergy.ccbi", "RunOutOfEnergy", &make<RunOutOfEnergyLoader>},
      {"CCBPublish/CCB/Bonus_AddEnergy.ccbi", "RefillEnergyConfirmDialog", &make<RefillEnergyConfirmDialogLoader>},
      {"CCBPublish/CCB/ZoneMap_Bonus_SweepConfirm.ccbi", "SweepConfirm", &make<SweepConfirmLoader>},
      {"CCBPublish/CCB/MiniMap.ccbi", "PvEMiniMapLayer", &make<PvEMiniMapLayerBuilderLoader>},
      {"CCBPublish/CCB/ZoneMap_Bonus_SweepDoneMenu.ccbi", "SweepReward", &make<SweepRewardLoader>},
      {"CCBPublish/CCB/ZoneMap_Bonus_SweepDone_List.ccbi", "SweepRewardItem", &make<SweepRewardItemLoader>},
      {"CCBPublish/CCB/Activity_FirstPayBonus.ccbi", "FirstPayBonusDialog", &make<FirstPayBonusDialogLoader>},
      {"CCBPublish/CCB/ActivityBasicMenu.ccbi", "ActivityScene", &make<ActivitySceneLoader>},
      {"CCBPublish/CCB/ActivityNoticeMenu.ccbi", "ActivityNoticeLayer", &make<ActivityNoticeLayerLoader>},
      {"CCBPublish/CCB/Activity_FirstPayX3_New.ccbi", "FirstPayX3Scene", &make<FirstPayX3SceneLoader>},
      {"CCBPublish/CCB/Activity_ConvertCDKey.ccbi", "ConvertKeyLayer", &make<ConvertKeyLayerLoader>},
      {"CCBPublish/CCB/MainMenu_BonusButton.ccbi", "ActivityButton", &make<ActivityButtonLoader>},
      {"CCBPublish/CCB/HeroGot_New.ccbi", "LotteryResult", &make<LotteryResultBuilderLoader>},
      {"CCBPublish/CCB/Activity_LuckyRoller.ccbi", "LuckyRollerScene", &make<LuckyRollerSceneLoader>},
      {"CCBPublish/CCB/Activity_LuckyRoller_PlayerBonusDetiled.ccbi", "LuckyRollerDialoguePerson",
       &make<LuckyRollerDialoguePersonLoader>},
      {"CCBPublish/CCB/Activity_LuckyRoller_ServerBonus.ccbi", "LuckyRollerDialogueServerSuccess",
       &make<LuckyRollerDialogueServerSuccessLoader>},
      {"CCBPublish/CCB/Activity_LuckyRoller_ServerBonusDetiled.ccbi", "LuckyRollerDialogueServerFailure",
       &make<LuckyRollerDialogueServerFailureLoader>},
      {"CCBPublish/CCB/Activity_LuckyRoller_DetailedList.ccbi", "LuckyRollerHelpText",
       &make<LuckyRollerHelpTextLoader>},
      {"CCBPublish/CCB/Animation_LuckyRoller_ServerBonus.ccbi", "LuckyRollerServerAnimation",
       &make<LuckyRollerServerAnimationLoader>},
      {"CCBPublish/CCB/Activity_TwistedFate.ccbi", "TwistedFateScene", &make<TwistedFateSceneLoader>},
      // The overlays "TutorialConfig.json" names.
      {"CCBPublish/CCB/Tutorial_MainFormation.ccbi", "Tutorial", &make<TutorialBuilderLoader>},
      {"CCBPublish/CCB/Tutorial_MainExplore.ccbi", "Tutorial", &make<TutorialBuilderLoader>},
      {"CCBPublish/CCB/Tutorial_WorldMap.ccbi", "Tutorial", &make<TutorialBuilderLoader>},
      {"CCBPublish/CCB/Login_Account_Login.ccbi", "AccountMainLayer", &make<AccountMainLayerLoader>},
      {"CCBPublish/CCB/Login_Account_Bind.ccbi", "BindMailLayer", &make<BindMailLayerLoader>},
      {"CCBPublish/CCB/Login_Account_ChangePassword.ccbi", "ChangePasswordLayer", &make<ChangePasswordLayerLoader>},
      {"CCBPublish/CCB/Login_Account_RecoverPassword.ccbi", "RecoverPasswordLayer", &make<RecoverPasswordLayerLoader>},
      {"CCBPublish/CCB/Login_AccountTips.ccbi", "AccountTipsLayer", &make<AccountTipsLayerLoader>},
      {"CCBPublish/CCB/Login_AccountTips_ChangePassWordSuccess.ccbi", "AccountTipsLayer",
       &make<AccountTipsLayerLoader>},
      {"CCBPublish/CCB/Login_AccountTips_RecoverPassword.ccbi", "AccountTipsLayer", &make<AccountTipsLayerLoader>},
      {"CCBPublish/CCB/SystemSettingsMenu.ccbi", "SettingScene", &make<SettingSceneLoader>},
      {"CCBPublish/CCB/SellMenu.ccbi", "SellConfirmDialog", &make<SellConfirmDialogLoader>},
      {"CCBPublish/CCB/ChangeUserMenu.ccbi", "EquipChangeUser", &make<EquipChangeUserLoader>},
      {"CCBPublish/CCB/ChangeUserList.ccbi", "EquipChangeUserItem", &make<EquipChangeUserItemLoader>},
      {"CCBPublish/CCB/CheckEquit_New.ccbi", "EquipDetail", &make<EquipDetailLoader>},
      {"CCBPublish/CCB/CheckEquip_Default.ccbi", "EquipDetail", &make<EquipDetailLoader>},
      {"CCBPublish/CCB/EquipCombineSuccess_New.ccbi", "EquipDetail", &make<EquipDetailLoader>},
      {"CCBPublish/CCB/Equip_OneKeyChangeMenu.ccbi", "SwapEquipTable", &make<SwapEquipTableLoader>},
      {"CCBPublish/CCB/Equip_OneKeyChangeList.ccbi", "SwapEquipTableCell", &make<SwapEquipTableCellLoader>},
      {"CCBPublish/CCB/ImprovedEquipSuccess_new.ccbi", "EquipImproveResult", &make<EquipImproveResultBuilderLoader>},
      {"CCBPublish/CCB/CheckEquipMenu.ccbi", "EquipListUI", &make<EquipListUILoader>},
      {"CCBPublish/CCB/CheckEquipList.ccbi", "EquipListCell", &make<EquipListCellLoader>},
      // The world boss screens.
      {"CCBPublish/CCB/DungeonMap.ccbi", "DungeonMapScene", &make<DungeonMapSceneBuilderLoader>},
      {"CCBPublish/CCB/DungeonBoss.ccbi", "DungeonBossScene", &make<DungeonBossSceneBuilderLoader>},
      {"CCBPublish/CCB/DungeonBoss_Encourage.ccbi", "DungeonBossEncourage", &make<DungeonBossEncourageBuilderLoader>},
      // The combat-power rankings.
      {"CCBPublish/CCB/RankingMenuUI.ccbi", "CombatRankScene", &make<CombatRankSceneLoader>},
      {"CCBPublish/CCB/RankingTeam.ccbi", "CombatRankTeamCell", &make<CombatRankTeamCellLoader>},
      {"CCBPublish/CCB/RankingHero.ccbi", "CombatRankHeroCell", &make<CombatRankHeroCellLoader>},
      // The grass activity.
      {"CCBPublish/CCB/Activity_Brushwood.ccbi", "BushActivity", &make<BushActivityLoader>},
      // The trial ground and the sweep success animation.
      {"CCBPublish/CCB/ZoneMap_BonusMenu.ccbi", "ChallengeAreaScene", &make<ChallengeAreaSceneLoader>},
      {"CCBPublish/CCB/Animation_SweepSuccess.ccbi", "ConfirmDialog", &make<ConfirmDialogBuilderLoader>},
      // The cave sweep.
      {"CCBPublish/CCB/Sweep_Confirm.ccbi", "CaveSweepConfirm", &make<CaveSweepConfirmBuilderLoader>},
      {"CCBPublish/CCB/Sweep_SweepDoneMenu.ccbi", "CaveSweepReward", &make<CaveSweepRewardBuilderLoader>},
      {"CCBPublish/CCB/Sweep_SweepDoneList.ccbi", "CaveSweepRewardItem", &make<CaveSweepRewardItemLoader>},
      {"CCBPublish/CCB/Sweep_SweepDoneList_Default.ccbi", "CaveSweepRewardItem", &make<CaveSweepRewardItemLoader>},
      // The tower's confirm pop-ups.
      {"CCBPublish/CCB/Activity_CrusadeMenu_Confirm_CallFriend.ccbi", "GADialogueCallFriend", &make<GADialogueLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_Confirm_UncallFriend.ccbi", "GADialogueUncallFriend",
       &make<GADialogueLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_Confirm_InvitePlayer.ccbi", "GADialogueInviteFriend",
       &make<GADialogueLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_Confirm_Reset.ccbi", "GADialogueReset", &make<GADialogueLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_CheckMyHeroesMenu.ccbi", "GASelectHeroLayer",
       &make<GASelectHeroLayerLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_Confirm_Revive.ccbi", "GADialogueRevive", &make<GADialogueLoader>},
      // The tower's list cells.
      {"CCBPublish/CCB/Activity_CrusadeMenu_CheckMyHeroesList.ccbi", "GAHeroSelectCell", &make<GAHeroSelectCellLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_InviteFriend_Cell.ccbi", "GAInviteFriendCell",
       &make<GAInviteFriendCellLoader>},
      // The tower's pre-battle and borrow screens and its rules.
      {"CCBPublish/CCB/Activity_CrusadeMenu_ReadyForBattle.ccbi", "GAReadyForBattleLayer",
       &make<GAReadyForBattleLayerLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_InviteFriend.ccbi", "GAInviteFriendsLayer",
       &make<GAInviteFriendsLayerLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_Detailed.ccbi", "GAHelpLayer", &make<GAHelpLayerLoader>},
      {"CCBPublish/CCB/Activity_CrusadeMenu_DetailedList.ccbi", "GAHelpText", &make<GAHelpTextLoader>},
      // The explore screen's HUD and its dialogs.
      {"CCBPublish/CCB/ExploreHud.ccbi", "ExploreHudLayer", &make<ExploreHudBuilderLoader>},
      {"CCBPublish/CCB/QuitMap.ccbi", "ExploreHudQuitDialog", &make<ExploreHudQuitDialogBuilderLoader>},
      {"CCBPublish/CCB/ItemListUI.ccbi", "ExploreHudItemsDialog", &make<ExploreHudItemsDialogBuilderLoader>},
      {"CCBPublish/CCB/ItemList1.ccbi", "ExploreHudItem", &make<ExploreHudItemBuilderLoader>},
      {"CCBPublish/CCB/AnimationTreasure.ccbi", "OpenBoxUI", &make<OpenBoxUIBuilderLoader>},
      {"CCBPublish/CCB/AnimationTreasureGolden.ccbi", "OpenBoxUI", &make<OpenBoxUIBuilderLoader>},
      {"CCBPublish/CCB/ConfirmMap.ccbi", "ConfirmMap", &make<ConfirmMapBuilderLoader>},
      {"CCBPublish/CCB/ConfirmMap_Default.ccbi", "ConfirmMap", &make<ConfirmMapBuilderLoader>},
      {"CCBPublish/CCB/Sweep_Default_Confirm.ccbi", "PveSweepConfirm", &make<PveSweepConfirmLoader>},
      {"CCBPublish/CCB/Sweep_ConfirmMap.ccbi", "SweepConfirmMap", &make<SweepConfirmMapLoader>},
      // Fates, battle results and their dialogs.
      {"CCBPublish/CCB/Hero_Fate_TeamMenu.ccbi", "HeroFormationFateMenu", &make<HeroFormationFateMenuLoader>},
      {"CCBPublish/CCB/Hero_Fate_TeamList.ccbi", "HeroFormationFateMenuCell", &make<HeroFormationFateMenuCellLoader>},
      {"CCBPublish/CCB/Hero_Fate_DefaultList.ccbi", "HeroFormationFateMenuCellText",
       &make<HeroFormationFateMenuCellTextLoader>},
      {"CCBPublish/CCB/BattleFateStart.ccbi", "BattleFateStartLayer", &make<BattleFateStartLayerLoader>},
      {"CCBPublish/CCB/BattleFateName.ccbi", "FateSkillTransformLayer", &make<FateSkillTransformLayerLoader>},
      {"CCBPublish/CCB/BattleVictoryBonus_new.ccbi", "BattleScore", &make<BattleScoreLoader>},
      {"CCBPublish/CCB/BattleEnd_LoseTips.ccbi", "BattleLoseConfirmDialog", &make<BattleLoseConfirmDialogLoader>},
      {"CCBPublish/CCB/BattleEnd_LoseTips_New.ccbi", "BattleLoseConfirmDialogForPve",
       &make<BattleLoseConfirmDialogForPveLoader>},
      {"CCBPublish/CCB/Friend_UseEyeConfirm.ccbi", "FriendUseEyeConfirm", &make<FriendUseEyeConfirmLoader>},
      // The friends screen's rows and dialogs, and the line-up viewer.
      {"CCBPublish/CCB/FriendList_PvP.ccbi", "FriendCell", &make<FriendCellLoader>},
      {"CCBPublish/CCB/FriendList_Search.ccbi", "SearchCell", &make<SearchCellLoader>},
      {"CCBPublish/CCB/FriendList_Message.ccbi", "MessageCell", &make<MessageCellLoader>},
      {"CCBPublish/CCB/Friend_DetailedList.ccbi", "FriendDetailedList", &make<FriendDetailedListLoader>},
      {"CCBPublish/CCB/Friend_DeleteConfirm.ccbi", "FriendDeleteConfirm", &make<FriendDeleteConfirmLoader>},
      {"CCBPublish/CCB/Friend_PvPConfirm.ccbi", "FriendPVPConfirm", &make<FriendPVPConfirmLoader>},
      {"CCBPublish/CCB/Friend_CheckFriend.ccbi", "FriendCheckScene", &make<FriendCheckSceneLoader>},
      {"CCBPublish/CCB/FriendMenu_SendMessage.ccbi", "ChatScene", &make<ChatSceneLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_CheckMessage.ccbi", "WorldChatLayer", &make<WorldChatLayerLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_CheckMessage.ccbi", "WorldMessageLayer", &make<WorldMessageLayerLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_CheckMessageList.ccbi", "WorldChatCell", &make<WorldChatCellLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_NoticeCell.ccbi", "WorldNoticeCell", &make<WorldNoticeCellLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_CheckPlayer.ccbi", "CheckChatPlayerLayer", &make<CheckChatPlayerLayerLoader>},
      {"CCBPublish/CCB/WorldMessageMenu_Pay.ccbi", "SpeakerConfirmLayer", &make<SpeakerConfirmLayerLoader>},
      {"CCBPublish/CCB/RandomEvent_Gank_Tips.ccbi", "GankConfirm", &make<GankConfirmBuilderLoader>},
      // The mailbox and the Facebook invites.
      {"CCBPublish/CCB/NoticeMenu_New.ccbi", "NoticeScene", &make<NoticeSceneLoader>},
      {"CCBPublish/CCB/NoticeList_New.ccbi", "NoticeTableCell", &make<NoticeTableCellLoader>},
      {"CCBPublish/CCB/NoticeList_System_new.ccbi", "NoticeTableCell", &make<NoticeTableCellLoader>},
      {"CCBPublish/CCB/Notice_Detiled.ccbi", "NoticeRewardLayer", &make<NoticeRewardLayerLoader>},
      {"CCBPublish/CCB/Notice_DetiledCell.ccbi", "NoticeRewardCell", &make<NoticeRewardCellLoader>},
      {"CCBPublish/CCB/InviteFriends.ccbi", "InviteFriendsScene", &make<FBInviteFriendsSceneLoader>},
      {"CCBPublish/CCB/InviteFriends_cell.ccbi", "InviteFriendsCell", &make<FBInviteFriendsCellLoader>},
      {"CCBPublish/CCB/InviteFriends_BonusTips.ccbi", "FBInviteFriendsTips", &make<FBInviteFriendsTipsLoader>},
      // The arena ladder.
      {"CCBPublish/CCB/RankMenuUI.ccbi", "LadderScene", &make<LadderSceneBuilderLoader>},
      {"CCBPublish/CCB/RankPlayerList.ccbi", "LadderCandidateUI", &make<LadderCandidateUILoader>},
      {"CCBPublish/CCB/RankPlayerList_MyRank.ccbi", "LadderCandidateUI", &make<LadderCandidateUILoader>},
      {"CCBPublish/CCB/Rank_VictoryTips.ccbi", "ConfirmDialog", &make<ConfirmDialogBuilderLoader>},
      // Plunder.
      {"CCBPublish/CCB/RobPieceLayer_RandomCell.ccbi", "RobRandomFormulaCell", &make<RobRandomFormulaCellLoader>},
      {"CCBPublish/CCB/RobPiece_RandomCheckPiece.ccbi", "RobRandomConfirm", &make<RobRandomConfirmLoader>},
      {"CCBPublish/CCB/RobPiece_CheckPiece.ccbi", "RobFormulaCombine", &make<RobFormulaCombineLoader>},
      {"CCBPublish/CCB/PieceCombineSuccess.ccbi", "RobCombineResult", &make<RobCombineResultLoader>},
      {"CCBPublish/CCB/RobPlayerMenu.ccbi", "RobPlayersDialog", &make<RobPlayersDialogLoader>},
      {"CCBPublish/CCB/RobPlayerList.ccbi", "RobPlayerCell", &make<RobPlayerCellLoader>},
      {"CCBPublish/CCB/RobPlayerTips.ccbi", "RobResultDialog", &make<RobResultDialogLoader>},
      {"CCBPublish/CCB/RobPlayer_RandomRobTips.ccbi", "RobRandomResultDialog", &make<RobRandomResultDialogLoader>},
      {"CCBPublish/CCB/HeroDetailed.ccbi", "HeroDetailDialog", &make<HeroDetailBuilderLoader>},
      {"CCBPublish/CCB/BagMenu.ccbi", "BagScene", &make<BagSceneBuilderLoader>},
      {"CCBPublish/CCB/BagItemList.ccbi", "BagItem", &make<BagItemBuilderLoader>},
      {"CCBPublish/CCB/Advanced_Confirm.ccbi", "HeroAdvanceConfirmLayer", &make<HeroAdvanceConfirmBuilderLoader>},
      {"CCBPublish/CCB/HeroAdvancedTip.ccbi", "HeroAdvanceResult", &make<HeroAdvanceResultBuilderLoader>},
      {"CCBPublish/CCB/HeroLevelUp_Conifirm.ccbi", "HeroLevelUpConfirmLayer", &make<HeroLevelUpConfirmBuilderLoader>},
      // The handbooks and the region maps their where-to-get rows open.
      {"CCBPublish/CCB/ZoneMap_001_NewNew.ccbi", "RegionMapScene", &make<RegionMapBuilderLoader>},
      {"CCBPublish/CCB/ZoneMap_002_NewNew.ccbi", "RegionMapScene", &make<RegionMapBuilderLoader>},
      {"CCBPublish/CCB/ZoneMap_Box_DetiledLayer.ccbi", "ZoneBoxConfirm", &make<ZoneBoxConfirmLoader>},
      {"CCBPublish/CCB/HeroesHandbookMenu.ccbi", "HeroesHandbookMenu", &make<HandbookSceneLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Cell.ccbi", "HeroesHandbookCell", &make<HeroHandbookCellLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Detailed_GotList.ccbi", "HeroesHandbookDetailGotList",
       &make<HeroHandbookDetailGotListLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Equip_Detailed_EquipCell.ccbi", "EquipHandbookCell",
       &make<EquipHandbookCellLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Equip_Detailed.ccbi", "EquipHandbookDetailLayer",
       &make<EquipHandbookDetailLayerLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Equip_Detailed.ccbi", "EquipHandbookCell", &make<EquipHandbookCellLoader>},
      {"CCBPublish/CCB/HeroesHandbook_Detailed.ccbi", "HeroesHandbookDetail", &make<HeroHandbookDetailLayerLoader>},
      // The daily quests.
      {"CCBPublish/CCB/DailyQuestMenu.ccbi", "DailyQuestScene", &make<DailyQuestSceneLoader>},
      {"CCBPublish/CCB/DailyQuestList.ccbi", "DailyQuestItem", &make<DailyQuestItemLoader>},
      // The mileposts.
      {"CCBPublish/CCB/Milepost.ccbi", "MilepostScene", &make<MilepostSceneLoader>},
      {"CCBPublish/CCB/Milepost_Cell.ccbi", "MilepostCell", &make<MilepostCellLoader>},
  };
  // Like the start-up table, this one is built on the first call and shared by reference
  // afterwards. Reading it has no effect on any registry and creates no builder: a caller that
  // wants one has to call the function in the row, and each such call goes through to the loader
  // class again. The comments between the rows only group them by screen; the vector itself is one
  // flat list in the order written, with no marks between the groups.
  return list;
}

}  // namespace game_loaders
