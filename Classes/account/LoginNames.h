#pragma once

// The names the login road and the zone data synchronisation use: channel message types, the Java side's
// notifications, stored settings and localisation keys.

namespace login_message {

inline constexpr const char* kEnterGame = "CSQ_EnterGame";
inline constexpr const char* kGetGameBaseInfo = "CSQ_GetGameBaseInfo";
inline constexpr const char* kGetGameResource = "CSQ_GetGameResource";
// The channel's own events.
inline constexpr const char* kOpen = "open";
inline constexpr const char* kClose = "close";

}  // namespace login_message

namespace login_notification {

inline constexpr const char* kPlatformInitDidFinish = "onPlatformInitDidFinish";
inline constexpr const char* kPlatformLogined = "onPlatformLogined";

}  // namespace login_notification

namespace login_setting {

// Followed by the chart name and the zone text: the version of a zone table last stored.
inline constexpr const char* kTableVersionPrefix = "version_";
// What a table version reads before one was stored.
inline constexpr const char* kNoVersion = "None";

}  // namespace login_setting

namespace login_text {

inline constexpr const char* kNetworkFailed = "msg_2";
inline constexpr const char* kNoZone = "msg_9";
inline constexpr const char* kChooseZone = "msg_10";
inline constexpr const char* kSyncingPackage = "error52";
inline constexpr const char* kSyncingZoneTables = "error53";
inline constexpr const char* kLoadingTables = "error54";
// A synchronisation step failed where the server gave no text: the player taps again.
inline constexpr const char* kSyncFailed = "msg_sync_failed";

}  // namespace login_text
