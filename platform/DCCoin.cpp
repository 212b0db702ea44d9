/*
 * Records currency movements and balances in AnalyticsRecord, with the numbers as decimal text.
 */
#include "platform/DCCoin.h"

#include "platform/AnalyticsRecord.h"

using platform::AnalyticsRecord;

namespace {

// The amount keeps the sign it was given; only the call name tells a gain from a loss.
void recordFlow(const char* call, const std::string& reason, const std::string& currency, std::int64_t amount,
                std::int64_t balance) {
  AnalyticsRecord::shared().add(call, {reason, currency, std::to_string(amount), std::to_string(balance)});
}

}  // namespace

void DCCoin::gain(const std::string& reason, const std::string& currency, std::int64_t amount, std::int64_t balance) {
  recordFlow("DCCoin::gain", reason, currency, amount, balance);
}

void DCCoin::lost(const std::string& reason, const std::string& currency, std::int64_t amount, std::int64_t balance) {
  recordFlow("DCCoin::lost", reason, currency, amount, balance);
}

// The balance comes first here, while the flow records put the currency before their numbers.
void DCCoin::setCoinNum(std::int64_t balance, const std::string& currency) {
  AnalyticsRecord::shared().add("DCCoin::setCoinNum", {std::to_string(balance), currency});
}
