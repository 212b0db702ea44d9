/*
 * Gathers the message type strings in one place, so that code sending a message and code listening
 * for it share one spelling.
 */
#pragma once

// The channel message types the game modes send or listen to.
namespace mode_message {

inline constexpr const char* kBossBaseSync = "CSQ_BossBaseSync";
inline constexpr const char* kBossFightInfo = "CSQ_BossFightInfo";
inline constexpr const char* kBossFight = "CSQ_BossFight";
inline constexpr const char* kBossWarPower = "CSQ_BossWarPower";
// Differs from kBossFightInfo only in its prefix, CSN_ against CSQ_, so the two are easy to swap
// by mistake.
inline constexpr const char* kBossFightInfoPush = "CSN_BossFightInfo";
inline constexpr const char* kEnterTower = "CSQ_EnterTower";
inline constexpr const char* kTowerFight = "CSQ_TowerFight";
inline constexpr const char* kInitTower = "CSQ_InitTower";
inline constexpr const char* kTowerReset = "CSQ_TowerReset";
inline constexpr const char* kTowerRevival = "CSQ_TowerRevival";
inline constexpr const char* kTowerGetPrize = "CSQ_TowerGetPrize";
inline constexpr const char* kSocialFollow = "CSQ_SocialFollow";
inline constexpr const char* kRoleTopSync = "CSQ_RoleTopSync";
inline constexpr const char* kCardTopSync = "CSQ_CardTopSync";

}  // namespace mode_message
