/*
 * Holds the strings by which requests find their handlers, in two separate sets: servlet names for
 * HTTP calls and message types for the socket channel. They are lookup keys and wire text at once,
 * so changing one changes what a client has to send or expect. A servlet handler is registered
 * under its name together with a body type, while a message type alone selects a socket handler.
 */
#pragma once

namespace devserver::zone {

// The servlet names and channel message types the server routes; the client's own lists must agree (a test
// checks them against each other).
namespace servlet {
// The gate route in ZoneService.cpp spells this name out in its own path, so a change here does
// not move that route.
inline constexpr const char* kGetResourceServlet = "GetResourceServlet";
inline constexpr const char* kPlatLoginServlet = "PlatLoginServlet";
inline constexpr const char* kCheckLoginServlet = "CheckLoginServlet";
inline constexpr const char* kNoticeServlet = "NoticeServlet";
// The zone route takes any path below /zone/, so a new servlet name needs a handler registered
// under it but no new HTTP route.
inline constexpr const char* kPVEServlet = "PVEServlet";
inline constexpr const char* kRoleBaseServlet = "RoleBaseServlet";
inline constexpr const char* kCompeteServlet = "CompeteServlet";
inline constexpr const char* kTaskServlet = "TaskServlet";
inline constexpr const char* kVipServlet = "VipServlet";
inline constexpr const char* kUseItemServlet = "UseItemServlet";
inline constexpr const char* kEnhancedEquipmentServlet = "EnhancedEquipmentServlet";
inline constexpr const char* kSellServlet = "SellServlet";
inline constexpr const char* kMoveEquipServlet = "MoveEquipServlet";
inline constexpr const char* kCompositeEquipServlet = "CompositeEquipServlet";
inline constexpr const char* kRecipeDebrisServlet = "RecipeDebrisServlet";
inline constexpr const char* kChangeFormationServlet = "ChangeFormationServlet";
inline constexpr const char* kUpgradeCardServlet = "UpgradeCardServlet";
inline constexpr const char* kCompositeCardServlet = "CompositeCardServlet";
inline constexpr const char* kBuySkinServlet = "BuySkinServlet";
inline constexpr const char* kMoveSkinServlet = "MoveSkinServlet";
inline constexpr const char* kPublicServlet = "PublicServlet";
inline constexpr const char* kGiftCodeServlet = "GiftCodeServlet";
inline constexpr const char* kFBPrizeListServlet = "FBPrizeListServlet";
inline constexpr const char* kFBInviteServlet = "FBInviteServlet";
inline constexpr const char* kFBGetPrizeServlet = "FBGetPrizeServlet";
inline constexpr const char* kBuyServlet = "BuyServlet";
inline constexpr const char* kGachaServlet = "GachaServlet";
// The socket channel has an enter message too, kEnterGame; the two strings are registered in
// different tables and neither stands in for the other.
inline constexpr const char* kEnterGameServlet = "EnterGameServlet";
inline constexpr const char* kActivityServlet = "ActivityServlet";
// The "QQ" channel's order; the client sends it, though it is not among its numbered servlet names.
inline constexpr const char* kPlatCreateOrderServlet = "PlatCreateOrderServlet";
}  // namespace servlet

namespace message {
// The one type ZoneChannel::gate lets through on an unbound socket. The gate compares it with a
// std::string, so the text counts; comparing two of these constants with == would compare pointers
// instead.
inline constexpr const char* kInit = "CSQ_Init";
inline constexpr const char* kGetGameBaseInfo = "CSQ_GetGameBaseInfo";
inline constexpr const char* kGetGameResource = "CSQ_GetGameResource";
inline constexpr const char* kEnterGame = "CSQ_EnterGame";
inline constexpr const char* kSocialSync = "CSQ_SocialSync";
// Differs from kMessagePush only in the third letter of the prefix, CSF against CSN, so a mix-up
// still compiles and simply names another message.
inline constexpr const char* kMessageDelivered = "CSF_Message";
inline constexpr const char* kRolePush = "CSN_Role";
inline constexpr const char* kBossBaseSync = "CSQ_BossBaseSync";
inline constexpr const char* kBossFightInfo = "CSQ_BossFightInfo";
inline constexpr const char* kBossFight = "CSQ_BossFight";
inline constexpr const char* kBossWarPower = "CSQ_BossWarPower";
inline constexpr const char* kRoleTopSync = "CSQ_RoleTopSync";
inline constexpr const char* kCardTopSync = "CSQ_CardTopSync";
inline constexpr const char* kEnterTower = "CSQ_EnterTower";
inline constexpr const char* kTowerFight = "CSQ_TowerFight";
inline constexpr const char* kInitTower = "CSQ_InitTower";
inline constexpr const char* kTowerReset = "CSQ_TowerReset";
inline constexpr const char* kServerGacha = "CSQ_ServerGacha";
inline constexpr const char* kTowerRevival = "CSQ_TowerRevival";
inline constexpr const char* kTowerGetPrize = "CSQ_TowerGetPrize";
// Another player's lineup and following a player, from the battle result.
inline constexpr const char* kGetPlayerDetail = "CSQ_GetPlayerDetail";
inline constexpr const char* kSocialFollow = "CSQ_SocialFollow";
// The Push ending belongs to the constant only and is not part of the string on the wire.
inline constexpr const char* kSocialFanPush = "CSN_SocialFan";
inline constexpr const char* kSocialUnfollow = "CSQ_SocialUnfollow";
inline constexpr const char* kSocialUnfan = "CSQ_SocialUnfan";
// The only string here that starts with CSA, so its prefix cannot be derived from its neighbours.
inline constexpr const char* kSocialIgnoreAnswer = "CSA_SocialIgnore";
// Shares its ending with kSocialUnfan; only the prefix, CSN against CSQ, tells the two apart.
inline constexpr const char* kSocialUnfanPush = "CSN_SocialUnfan";
inline constexpr const char* kMessagePush = "CSN_Message";
inline constexpr const char* kSocialFight = "CSQ_SocialFight";
inline constexpr const char* kGetRoleInfo = "CSQ_GetRoleInfo";
inline constexpr const char* kSearchPlayer = "CSQ_SearchPlayer";
inline constexpr const char* kSendMessage = "CSQ_SendMessage";
inline constexpr const char* kWorldChatIn = "CSQ_WorldChatIn";
inline constexpr const char* kWorldChatSend = "CSQ_WorldChatSend";
inline constexpr const char* kWorldChatOut = "CSQ_WorldChatOut";
// The string does not follow from the constant's name: the wire text ends in WorldChatMessage, not
// in WorldChatPush.
inline constexpr const char* kWorldChatPush = "CSN_WorldChatMessage";
// Types handed to onZoneSocket become keys of one handler map, so registering a type a second time
// replaces its first handler.
inline constexpr const char* kGetHandbook = "CSQ_GetHandbook";
inline constexpr const char* kGetEquipbook = "CSQ_GetEquipbook";
}  // namespace message

}  // namespace devserver::zone
