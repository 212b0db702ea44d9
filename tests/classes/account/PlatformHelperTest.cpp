#include <gtest/gtest.h>

#include <string>

#include "net/PlatformHelper.h"
#include "platform/JavaBridge.h"
#include "tests/support/LogCapture.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaValue;

TEST(PlatformHelper, WithoutTheJavaClassEachCallGivesItsDefaultSilently) {
  testing_support::LogCapture log;
  EXPECT_EQ(NewUUID(), "");
  EXPECT_FALSE(isEnableNetwork());
  EXPECT_FALSE(isEnableWifi());
  EXPECT_EQ(getAppName(), "");
  EXPECT_EQ(getAppVersion(), "");
  EXPECT_TRUE(log.capture().entries().empty());
}

TEST(PlatformHelper, EachCallReturnsWhatTheJavaSideAnswers) {
  JavaBridge& java = JavaBridge::shared();
  // The value is captured by copy because the installed handler runs later, after this lambda's
  // argument is gone.
  auto text = [&](const char* method, std::string value) {
    java.installStatic(kPlatformHelperClass, method, "()Ljava/lang/String;",
                       [value](const JavaArgs&) { return JavaValue(value); });
  };
  auto flag = [&](const char* method, bool value) {
    java.installStatic(kPlatformHelperClass, method, "()Z", [value](const JavaArgs&) { return JavaValue(value); });
  };
  text("randomUUID", "8d1f0c7e-2f53-4f0a-9a51-3b9e7b1d2c44");
  text("getAppName", "Valemoor");
  text("getAppVersion", "1.4.2");
  flag("isEnableNetwork", true);
  flag("isEnableWifi", false);
  EXPECT_EQ(NewUUID(), "8d1f0c7e-2f53-4f0a-9a51-3b9e7b1d2c44");
  EXPECT_EQ(getAppName(), "Valemoor");
  EXPECT_EQ(getAppVersion(), "1.4.2");
  EXPECT_TRUE(isEnableNetwork());
  EXPECT_FALSE(isEnableWifi());
  java.uninstallClass(kPlatformHelperClass);
}
