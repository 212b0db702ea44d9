/*
 * Adds each account call to AnalyticsRecord under its qualified name, with arguments as text:
 * setLevel(12) is stored as "DCAccount::setLevel" with "12".
 */
#include "platform/DCAccount.h"

#include "platform/AnalyticsRecord.h"

using platform::AnalyticsRecord;

void DCAccount::login(const std::string& accountId, const std::string& gameServer) {
  AnalyticsRecord::shared().add("DCAccount::login", {accountId, gameServer});
}

void DCAccount::logout() { AnalyticsRecord::shared().add("DCAccount::logout", {}); }

void DCAccount::setLevel(int level) { AnalyticsRecord::shared().add("DCAccount::setLevel", {std::to_string(level)}); }
