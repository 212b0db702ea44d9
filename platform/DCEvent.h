#pragma once

#include <string>

// The analytics SDK's custom events (funnel steps). Calls are recorded in AnalyticsRecord.
class DCEvent {
 public:
  static void onEvent(const std::string& name);
  static void onEventBegin(const std::string& name);
  static void onEventEnd(const std::string& name);
};
