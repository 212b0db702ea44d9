#pragma once

#include <cstdint>
#include <string>

// The analytics SDK's items: bought, got and used up. Calls are recorded in AnalyticsRecord.
class DCItem {
 public:
  static void buy(const std::string& itemId, const std::string& kind, int count, std::int64_t price,
                  const std::string& currency, const std::string& consumePoint);
  static void get(const std::string& itemId, const std::string& kind, int count, const std::string& reason);
  static void consume(const std::string& itemId, const std::string& kind, int count, const std::string& reason);
};
