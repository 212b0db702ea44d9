/*
 * Checks the two offer walls through the recorded calls of the Java bridge. The Tapjoy wall
 * forwards its methods to static Java methods, where one that is not installed is recorded and
 * skipped, and it takes its enabled state from one configuration key. The DuoMeng wall reaches no
 * Java and stays disabled. The configuration is process-wide, so ConfigWith writes and loads a
 * file for one scope and unloads it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"
#include "platform/JavaBridge.h"
#include "shop/OfferWallDuoMeng.h"
#include "shop/OfferWallTapjoy.h"
#include "tests/support/TempDirs.h"

using platform::JavaBridge;

namespace {

// A configuration of one boolean key, loaded through the search path; emptied again at the end.
class ConfigWith {
 public:
  // The value becomes the plist element itself, so "true" yields <true/>; only plist boolean names
  // fit here.
  ConfigWith(const char* key, const char* value) {
    engine::Files::shared().setSearchPaths({dir.path()});
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>") +
                       key + "</key><" + value + "/></dict></plist>\n";
    EXPECT_TRUE(engine::Files::shared().writeAtomic(dir.path() + "config.plist", text));
    EXPECT_TRUE(engine::AppConfig::shared().load("config.plist"));
  }
  // Loading a file that does not exist leaves the configuration empty, so a switch does not
  // outlast its scope.
  ~ConfigWith() { engine::AppConfig::shared().load("no-such-config.plist"); }

 private:
  // Destroyed after the destructor's body, so the directory lives as long as the configuration
  // read from it.
  testing_support::TempWritableDir dir;
};

}  // namespace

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
  wall->setUserID(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"onAppPause", "onAppResume", "present"}));
  auto calls = bridge.calls();
  // Calls are recorded whether or not a method was found: three heard and two setUserID calls make
  // five.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2].describe(), "com/corvalt/valemoor/OfferWallTapjoy.setUserID(Ljava/lang/String;)V \"role-7\"");
  EXPECT_FALSE(calls[2].found);
  EXPECT_EQ(calls[4].describe(), "com/corvalt/valemoor/OfferWallTapjoy.setUserID(Ljava/lang/String;)V \"\"")
      << "no id travels as an empty text";
}

TEST(OfferWall, TapjoyIsEnabledByTheConfigurationSwitchAlone) {
  EXPECT_FALSE(OfferWallTapjoy::shared()->enable()) << "off without a configuration";
  {
    ConfigWith on("EnableTapjoy", "true");
    EXPECT_TRUE(OfferWallTapjoy::shared()->enable());
  }
  {
    // The scopes close in turn, so each load starts from an emptied configuration.
    ConfigWith off("EnableTapjoy", "false");
    EXPECT_FALSE(OfferWallTapjoy::shared()->enable());
  }
  ConfigWith other("EnableOther", "true");
  EXPECT_FALSE(OfferWallTapjoy::shared()->enable()) << "another key";
  EXPECT_TRUE(JavaBridge::shared().calls().empty()) << "the switch asks nothing of Java";
}

TEST(OfferWall, DuoMengDoesNothingAndIsNeverEnabled) {
  // Drops what was recorded earlier, so the final check sees this wall alone.
  JavaBridge::shared().clearCalls();
  ConfigWith on("EnableTapjoy", "true");
  OfferWallDuoMeng* wall = OfferWallDuoMeng::shared();
  EXPECT_EQ(wall, OfferWallDuoMeng::shared());
  wall->onAppPause();
  wall->onAppResume();
  wall->setUserID("x");
  wall->present();
  EXPECT_FALSE(wall->enable());
  EXPECT_TRUE(JavaBridge::shared().calls().empty());
}
