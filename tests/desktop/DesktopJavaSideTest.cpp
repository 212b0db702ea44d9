#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "desktop/DesktopActivity.h"
#include "desktop/DesktopChannel.h"
#include "desktop/DesktopPlatformHelper.h"
#include "desktop/DesktopStandIns.h"
#include "desktop/JavaNames.h"
#include "engine/base/MainQueue.h"
#include "engine/services/Notifier.h"
#include "platform/JavaAnswers.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using desktop::ChannelAccount;
using desktop::DesktopChannel;
using platform::JavaBridge;
namespace java = desktop::java;

namespace {

// The observers added by count() capture the fixture, so TearDown removes them before the fixture
// goes. The channel is uninstalled there too, whether or not the test installed one.
class DesktopJavaSideTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DesktopChannel::uninstall();
    engine::Notifier::shared().removeAll(watcher.get());
  }

  // The DesktopChannel is a temporary that ends with this statement, while its methods are called
  // afterwards. What install() registers therefore must not point back to the object.
  void installChannel(ChannelAccount account) { DesktopChannel(sinks, std::move(account)).install(); }
  platform::JavaResult channel(const char* method, const char* signature, const platform::JavaArgs& args = {}) {
    return JavaBridge::shared().callStatic(java::kChannelHelper, method, signature, args);
  }
  // The observer keeps the pointer, not a copy of the text, so name must outlive it; the tests
  // pass constants.
  void count(const char* name) {
    engine::Notifier::shared().observe(watcher.get(), name,
                                       [this, name](engine::RefCounted*) { posted.push_back(name); });
  }

  testing_support::FrameStepper frames;
  std::ostringstream out;
  // Declared after out, because members are built in order and the transcript writes to that
  // stream.
  desktop::HostSinks sinks{std::make_shared<desktop::Transcript>(out), std::make_shared<desktop::NetActivity>(),
                           std::make_shared<desktop::EventCounts>()};
  // Serves as the observer's identity for adding and removing; its value 0 is not read.
  engine::Retained<engine::RefCounted> watcher{engine::Boxed<int>::create(0)};
  std::vector<std::string> posted;
};

}  // namespace

TEST_F(DesktopJavaSideTest, TheChannelInitialisesAndLogsInAnsweringOnTheNextFrame) {
  installChannel({"demo", "t0ken"});
  count(java::kInitDidFinish);
  count(java::kLogined);
  // The argument to asBool is the opposite of the expected result, so a method that gives no
  // answer fails the check instead of passing by default. The other checks here do the same.
  EXPECT_FALSE(channel("didInit", "()Z").asBool(true));
  channel("init", "()V");
  EXPECT_TRUE(posted.empty()) << "the answer comes later, never during the call";
  EXPECT_FALSE(channel("didInit", "()Z").asBool(true));
  frames.step();
  EXPECT_EQ(posted, std::vector<std::string>{java::kInitDidFinish});
  EXPECT_TRUE(channel("didInit", "()Z").asBool(false));

  EXPECT_FALSE(channel("isLogined", "()Z").asBool(true));
  channel("login", "()V");
  frames.step();
  EXPECT_EQ(posted.back(), java::kLogined);
  EXPECT_TRUE(channel("isLogined", "()Z").asBool(false));
  // Logging out takes effect within the call: the next check passes without a frame in between,
  // unlike init and login.
  channel("logout", "()V");
  EXPECT_FALSE(channel("isLogined", "()Z").asBool(true));

  EXPECT_EQ(channel("getUin", "()Ljava/lang/String;").asString(), "demo");
  EXPECT_EQ(out.str().find("t0ken"), std::string::npos) << "the token never reaches the transcript";
}

TEST_F(DesktopJavaSideTest, TheChannelAnswersWhatTheBridgeAsks) {
  installChannel({"demo", "t0ken"});
  // Each row is one method the bridge may ask for, with the exact value due. An empty string, as
  // for getInfo, still counts as an answer, so found is checked apart from the value.
  struct Case {
    const char* method;
    const char* signature;
    platform::JavaValue value;
  };
  const Case cases[] = {
      {"channelFlag", "()Ljava/lang/String;", std::string("desktop")},
      {"getInfo", "()Ljava/lang/String;", std::string()},
      {"supportLogout", "()Z", true},
      {"supportUserCenter", "()Z", false},
      {"supportSwitchAccount", "()Z", false},
      {"makeLoginPostData", "()Ljava/lang/String;", std::string("uid=demo&token=t0ken&channel=desktop")},
  };
  for (const Case& c : cases) {
    platform::JavaResult r = channel(c.method, c.signature);
    EXPECT_TRUE(r.found) << c.method;
    EXPECT_EQ(r.value, c.value) << c.method;
  }
  // Together with the call in the table above this makes ten identical requests for the form,
  // which must leave a single transcript line.
  for (int step = 0; step < 9; ++step) channel("makeLoginPostData", "()Ljava/lang/String;");
  std::size_t said = 0;
  // Counts the occurrences by searching on from one character past the last match.
  for (std::size_t at = out.str().find("zone login form for demo"); at != std::string::npos;
       at = out.str().find("zone login form for demo", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << "an answer asked for again, unchanged, is said once";
  channel("updateApp", "(Ljava/lang/String;)V", {std::string("http://dl/new.apk")});
  // A null argument must be accepted and written as "(no address)".
  channel("updateApp", "(Ljava/lang/String;)V", {platform::JavaValue()});
  channel("keyBackClicked", "()V");
  EXPECT_NE(out.str().find("channel: new version offered at http://dl/new.apk"), std::string::npos);
  EXPECT_NE(out.str().find("channel: new version offered at (no address)"), std::string::npos);
  EXPECT_NE(out.str().find("channel: back key"), std::string::npos);
  // The channel alone does not register pay, so the call comes back as missing instead of
  // returning a value.
  EXPECT_TRUE(channel("pay", "(Ljava/lang/String;)V", {std::string("{}")}).missing())
      << "payments are the stand-ins' (DesktopStandIns)";
}

// Characters with a meaning in a form are escaped in both fields: the space becomes %20, & becomes
// %26, = becomes %3D, % becomes %25 and + becomes %2B. A raw & in the name would otherwise start a
// new field. Without a uid the whole form is empty, even though a token is given.
TEST_F(DesktopJavaSideTest, TheZoneLoginFormEncodesTheAccount) {
  EXPECT_EQ(DesktopChannel::loginPostData({"a b&c", "t=k%+"}), "uid=a%20b%26c&token=t%3Dk%25%2B&channel=desktop");
  EXPECT_EQ(DesktopChannel::loginPostData({"", "t"}), "");
}

// Three frames leave room for a late notification, which must not come. The form is a found method
// that returns null, which callers can tell apart from a method that is missing.
TEST_F(DesktopJavaSideTest, WithoutAnAccountNobodyLogsInAndTheZoneLoginIsSkipped) {
  installChannel({});
  count(java::kLogined);
  channel("login", "()V");
  frames.stepFrames(3);
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(channel("isLogined", "()Z").asBool(true));
  platform::JavaResult form = channel("makeLoginPostData", "()Ljava/lang/String;");
  EXPECT_TRUE(form.found);
  EXPECT_TRUE(form.isNull()) << "null: the login road skips the zone login";
  EXPECT_NE(out.str().find("no account configured"), std::string::npos);
}

TEST_F(DesktopJavaSideTest, ThePlatformHelperReportsANetworkAndTheApplication) {
  desktop::DesktopPlatformHelper::install();
  auto call = [](const char* m, const char* s) { return JavaBridge::shared().callStatic(java::kPlatformHelper, m, s); };
  EXPECT_TRUE(call("isEnableNetwork", "()Z").asBool(false));
  EXPECT_TRUE(call("isEnableWifi", "()Z").asBool(false));
  EXPECT_EQ(call("getAppName", "()Ljava/lang/String;").asString(), "霜岭群英");
  EXPECT_EQ(call("getAppVersion", "()Ljava/lang/String;").asString(), "1.0.0");
  std::string a = call("randomUUID", "()Ljava/lang/String;").asString();
  std::string b = call("randomUUID", "()Ljava/lang/String;").asString();
  // The pattern is that of a version 4 UUID: the third group starts with 4 and the fourth with 8,
  // 9, a or b. Two calls must also differ, so a constant would not do.
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << a;
  EXPECT_NE(a, b);
  desktop::DesktopPlatformHelper::uninstall();
  // After uninstalling, the bridge no longer knows the method at all, which is different from an
  // answer of false.
  EXPECT_TRUE(call("isEnableNetwork", "()Z").missing());
}

TEST_F(DesktopJavaSideTest, TheWebViewCallsBecomeTranscriptLines) {
  desktop::DesktopActivity::install(sinks);
  JavaBridge& bridge = JavaBridge::shared();
  // The web view methods are instance methods, so the activity object is first fetched through the
  // static call, as native code would do.
  platform::JavaObject activity =
      bridge.callStatic(java::kMainActivity, "getJavaActivity", "()Ljava/lang/Object;").asObject();
  ASSERT_NE(activity, nullptr);
  bridge.callMethod(activity, "displayWebView", "(Ljava/lang/String;)V", {std::string("http://h/web/index.html")});
  bridge.callMethod(activity, "removeWebView", "()V");
  EXPECT_EQ(sinks.transcript->lines(),
            (std::vector<std::string>{"web view: show http://h/web/index.html", "web view: closed"}));
  desktop::DesktopActivity::uninstall();
}

namespace {

// Replaces the game's login native, so the test hears the flag the stand-in hands over.
void JNICALL loginResult(JNIEnv*, jobject, jboolean ok) {
  // The flag travels as text because the observer in the test reads its payload as a BoxedString.
  platform::JavaAnswers::postNotification("test loginResult", ok ? "true" : "false");
}

}  // namespace

TEST_F(DesktopJavaSideTest, TheHostsStandInsAnswerWithTheDemoDefaultsOnALaterFrame) {
  testing_support::LogCapture log;
  engine::MainQueue::markMainThread();
  desktop::DesktopStandIns standIns(sinks);
  standIns.install();
  JNINativeMethod login{const_cast<char*>("loginResult"), const_cast<char*>("(Z)V"),
                        reinterpret_cast<void*>(&loginResult)};
  platform::JavaNatives::shared().registerNatives(java::kMainActivity, &login, 1);
  std::vector<std::string> payloads;
  for (const char* name : {"PayAsynSucceeded", "test loginResult"})
    engine::Notifier::shared().observe(watcher.get(), name, [&, name](engine::RefCounted* payload) {
      // A notification may come without a text; the cast then gives null and the bare name is
      // recorded, as for PayAsynSucceeded.
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      payloads.push_back(std::string(name) + (text ? " " + text->value() : ""));
    });
  JavaBridge& bridge = JavaBridge::shared();
  auto activity = std::make_shared<platform::JavaInstance>(java::kMainActivity);
  bridge.callMethod(activity, "facebook_isLogin", "()V");
  bridge.callMethod(activity, "facebook_login", "()V");
  bridge.callStatic(java::kChannelHelper, "pay", "(Ljava/lang/String;)V", {std::string(R"({"prodId":1})")});
  standIns.lookUpPrices();
  standIns.waitIdle();
  EXPECT_TRUE(payloads.empty()) << "never before the next frame";
  frames.step();
  std::sort(payloads.begin(), payloads.end());  // two threads of their own: either may come first
  EXPECT_EQ(payloads, (std::vector<std::string>{"PayAsynSucceeded", "test loginResult true"}));
  // These lines are compared unsorted: they stand in the order of the calls, whichever thread
  // answers first. The price lookup writes none.
  EXPECT_EQ(sinks.transcript->lines(),
            (std::vector<std::string>{"facebook: logged in? → setIsLogin(false)", "facebook: login → loginResult(true)",
                                      "channel: pay → PayAsynSucceeded"}));
  std::vector<std::string> dropped;
  // Collects the calls to natives nobody registered. The list is sorted so that a failure prints
  // the same way each time.
  for (auto& d : platform::JavaNatives::shared().dropped()) dropped.push_back(d.name);
  std::sort(dropped.begin(), dropped.end());
  EXPECT_TRUE(dropped.empty()) << "the game's Facebook and store natives are there";
  EXPECT_FALSE(log.containsText("desktop-friend"));
  standIns.uninstall();
  EXPECT_TRUE(bridge.callStatic(java::kChannelHelper, "pay", "(Ljava/lang/String;)V", {std::string()}).missing());
}
