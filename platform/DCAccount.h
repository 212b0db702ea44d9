#pragma once

#include <string>

// The analytics SDK's player account. Calls are recorded in AnalyticsRecord.
class DCAccount {
 public:
  static void login(const std::string& accountId, const std::string& gameServer);
  static void logout();
  static void setLevel(int level);
};
