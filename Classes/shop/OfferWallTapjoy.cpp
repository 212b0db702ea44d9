#include "shop/OfferWallTapjoy.h"

#include <string>

#include "engine/services/AppConfig.h"
#include "platform/JavaBridge.h"

OfferWallTapjoy* OfferWallTapjoy::shared() {
  static OfferWallTapjoy* wall = new OfferWallTapjoy();
  return wall;
}

bool OfferWallTapjoy::isEnabled() { return engine::AppConfig::shared().getBool("EnableTapjoy", false); }

void OfferWallTapjoy::onAppPause() { platform::JavaBridge::shared().callStatic(kJavaClass, "onAppPause", "()V"); }

void OfferWallTapjoy::onAppResume() { platform::JavaBridge::shared().callStatic(kJavaClass, "onAppResume", "()V"); }

void OfferWallTapjoy::setUserID(const char* userId) {
  platform::JavaBridge::shared().callStatic(kJavaClass, "setUserID", "(Ljava/lang/String;)V",
                                            {std::string(userId ? userId : "")});
}

void OfferWallTapjoy::present() { platform::JavaBridge::shared().callStatic(kJavaClass, "present", "()V"); }
