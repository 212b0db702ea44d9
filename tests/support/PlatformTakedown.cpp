#include "platform/AnalyticsRecord.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "tests/support/Takedown.h"

namespace {

// The Java side as before the library loaded: no methods, natives, recorded calls or analytics.
void takeDownPlatform() {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  bridge.uninstallAll();
  bridge.setJavaVm(nullptr);
  platform::JavaNatives::shared().unregisterAll();
  platform::AnalyticsRecord& analytics = platform::AnalyticsRecord::shared();
  analytics.clear();
  analytics.releaseGlobalReferences();
}

const bool kRegistered =
    (testing_support::addTakedown(testing_support::TakedownLayer::Platform, takeDownPlatform), true);

}  // namespace
