#pragma once

// The social channel messages the client sends and listens to.
namespace social_message {

inline constexpr const char* kGetPlayerDetail = "CSQ_GetPlayerDetail";
inline constexpr const char* kSocialFollow = "CSQ_SocialFollow";
inline constexpr const char* kSocialSyncAnswer = "CSA_SocialSync";
inline constexpr const char* kSocialFollowAnswer = "CSA_SocialFollow";

}  // namespace social_message
