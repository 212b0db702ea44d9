/*
 * Records item purchases, gains and uses in AnalyticsRecord as ordered text arguments.
 */
#include "platform/DCItem.h"

#include "platform/AnalyticsRecord.h"

using platform::AnalyticsRecord;

namespace {

// Shared by get and consume, so both keep the same argument order; the call name alone tells them
// apart, as the count gets no sign.
void recordChange(const char* call, const std::string& itemId, const std::string& kind, int count,
                  const std::string& reason) {
  AnalyticsRecord::shared().add(call, {itemId, kind, std::to_string(count), reason});
}

}  // namespace

void DCItem::buy(const std::string& itemId, const std::string& kind, int count, std::int64_t price,
                 const std::string& currency, const std::string& consumePoint) {
  // A purchase has its own layout of six arguments: price and currency follow the count, and the
  // consume point stands last.
  AnalyticsRecord::shared().add("DCItem::buy",
                                {itemId, kind, std::to_string(count), std::to_string(price), currency, consumePoint});
}

void DCItem::get(const std::string& itemId, const std::string& kind, int count, const std::string& reason) {
  recordChange("DCItem::get", itemId, kind, count, reason);
}

void DCItem::consume(const std::string& itemId, const std::string& kind, int count, const std::string& reason) {
  recordChange("DCItem::consume", itemId, kind, count, reason);
}
