#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/JavaBridge.h"
#include "shop/OfferWallDuoMeng.h"
#include "shop/OfferWallTapjoy.h"

using platform::JavaBridge;

TEST(OfferWall, TapjoyCallsItsJavaClassAndSkipsWhatIsMissing) {
  JavaBridge& bridge = JavaBridge::shared();
  std::vector<std::string> heard;
  for (const char* m : {"onAppPause", "onAppResume", "present"})
    bridge.installStatic(OfferWallTapjoy::kJavaClass, m, "()V", [&heard, m](const platform::JavaArgs&) {
      heard.push_back(m);
      return platform::JavaValue();
    });
  OfferWallTapjoy* wall = OfferWallTapjoy::shared();
  EXPECT_EQ(wall, OfferWallTapjoy::shared());
  wall->onAppPause();
  wall->onAppResume();
  wall->setUserID("role-7");  // not installed: skipped
  wall->present();
  EXPECT_EQ(heard, (std::vector<std::string>{"onAppPause", "onAppResume", "present"}));
  auto calls = bridge.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].describe(), "com/corvalt/valemoor/OfferWallTapjoy.setUserID(Ljava/lang/String;)V \"role-7\"");
  EXPECT_FALSE(calls[2].found);
}

TEST(OfferWall, TapjoyIsOffWithoutTheConfigurationSwitch) { EXPECT_FALSE(OfferWallTapjoy::isEnabled()); }

TEST(OfferWall, DuoMengDoesNothing) {
  JavaBridge::shared().clearCalls();
  OfferWallDuoMeng::shared()->onAppPause();
  OfferWallDuoMeng::shared()->onAppResume();
  OfferWallDuoMeng::shared()->setUserID("x");
  EXPECT_TRUE(JavaBridge::shared().calls().empty());
}
