/*
 * Holds the type strings that requests carry and listeners are registered under. They must match
 * the server's spelling exactly, since messages are told apart by them alone. SocialHandler sends
 * CSQ_SocialSync and CSF_Message and listens to CSA_ answers and CSN_ pushes.
 */
#pragma once

// The social channel messages the client sends and listens to.
namespace social_message {

// The channel's own event rather than a server message; SocialHandler replies to it with the sync.
inline constexpr const char* kOpen = "open";
inline constexpr const char* kSocialSync = "CSQ_SocialSync";
inline constexpr const char* kSocialSyncAnswer = "CSA_SocialSync";
// Carries "message_ids" after a sync or a message push.
inline constexpr const char* kMessageDelivered = "CSF_Message";
inline constexpr const char* kMessagePush = "CSN_Message";
inline constexpr const char* kSocialFollow = "CSQ_SocialFollow";
inline constexpr const char* kSocialFollowAnswer = "CSA_SocialFollow";
inline constexpr const char* kSocialUnfollow = "CSQ_SocialUnfollow";
inline constexpr const char* kSocialUnfollowAnswer = "CSA_SocialUnfollow";
inline constexpr const char* kSocialUnfan = "CSQ_SocialUnfan";
inline constexpr const char* kSocialIgnoreAnswer = "CSA_SocialIgnore";
inline constexpr const char* kSocialFanPush = "CSN_SocialFan";
inline constexpr const char* kSocialUnfanPush = "CSN_SocialUnfan";
inline constexpr const char* kSocialFight = "CSQ_SocialFight";
inline constexpr const char* kGetPlayerDetail = "CSQ_GetPlayerDetail";
// SocialHandler takes gold, coin and item balances from this answer.
inline constexpr const char* kGetPlayerDetailAnswer = "CSA_GetPlayerDetail";
inline constexpr const char* kGetRoleInfo = "CSQ_GetRoleInfo";
inline constexpr const char* kSearchPlayer = "CSQ_SearchPlayer";
inline constexpr const char* kSendMessage = "CSQ_SendMessage";
inline constexpr const char* kWorldChatIn = "CSQ_WorldChatIn";
inline constexpr const char* kWorldChatSend = "CSQ_WorldChatSend";
inline constexpr const char* kWorldChatOut = "CSQ_WorldChatOut";
// Has no entry in SocialHandler's listener table, unlike the other pushes here.
inline constexpr const char* kWorldChatPush = "CSN_WorldChatMessage";

// The greeting stored as a message from a new friend.
inline constexpr const char* kGreeting = "我已经添加你为好友了,我们可以随时交谈,互相观察,每日还可切磋一次!";

}  // namespace social_message
