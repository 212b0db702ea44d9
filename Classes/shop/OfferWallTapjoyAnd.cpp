/*
 * Forwards the wall's operations to static Java methods through the bridge, while enable() is
 * answered from the configuration without reaching Java.
 */
#include "shop/OfferWallTapjoyAnd.h"

#include <string>

#include "engine/services/AppConfig.h"
#include "platform/JavaBridge.h"

namespace {

// The JNI signature of a method without arguments that returns void.
constexpr const char kNoArguments[] = "()V";

void callWall(const char* method) {
  platform::JavaBridge::shared().callStatic(OfferWallTapjoy::kJavaClass, method, kNoArguments);
}

}  // namespace

void OfferWallTapjoyAnd::setUserID(const char* userId) {
  // A std::string cannot be built from a null pointer, hence the fallback.
  platform::JavaBridge::shared().callStatic(kJavaClass, "setUserID", "(Ljava/lang/String;)V",
                                            {std::string(userId ? userId : "")});
}

void OfferWallTapjoyAnd::present() { callWall("present"); }

void OfferWallTapjoyAnd::onAppResume() { callWall("onAppResume"); }

void OfferWallTapjoyAnd::onAppPause() { callWall("onAppPause"); }

bool OfferWallTapjoyAnd::enable() { return engine::AppConfig::shared().getBool("EnableTapjoy", false); }
