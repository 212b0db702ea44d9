#pragma once

#include <cstdint>
#include <string>

// The analytics SDK's virtual currencies: gains, losses and balances. Calls are recorded in AnalyticsRecord.
class DCCoin {
 public:
  static void gain(const std::string& reason, const std::string& currency, std::int64_t amount, std::int64_t balance);
  static void lost(const std::string& reason, const std::string& currency, std::int64_t amount, std::int64_t balance);
  static void setCoinNum(std::int64_t balance, const std::string& currency);
};
