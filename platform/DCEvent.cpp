/*
 * Records event names in AnalyticsRecord unchanged; begin and end are independent entries, and
 * nothing here pairs or times them.
 */
#include "platform/DCEvent.h"

#include "platform/AnalyticsRecord.h"

using platform::AnalyticsRecord;

void DCEvent::onEvent(const std::string& name) { AnalyticsRecord::shared().add("DCEvent::onEvent", {name}); }

void DCEvent::onEventBegin(const std::string& name) { AnalyticsRecord::shared().add("DCEvent::onEventBegin", {name}); }

void DCEvent::onEventEnd(const std::string& name) { AnalyticsRecord::shared().add("DCEvent::onEventEnd", {name}); }
