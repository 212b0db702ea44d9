/*
 * Runs the ChannelHelper singleton against Java methods faked on the shared JavaBridge and checks
 * both directions: what reaches Java and what comes back. Each faked method writes its name and
 * arguments into one list and returns a fixed reply, so a test can compare the exact order of
 * calls as well as the results. A test that installs nothing sees the defaults used when the Java
 * class is absent. The bridge outlives each fixture, so the faked class has to be removed after
 * every test.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <cstring>
#include <string>
#include <vector>

#include "account/ChannelHelper.h"
#include "account/ChannelHelperAndroid.h"
#include "engine/input/KeyRouter.h"
#include "platform/JavaBridge.h"
#include "tests/support/LogCapture.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaValue;

namespace {

const char* const kClass = ChannelHelperAndroid::kJavaClass;

// The application's Java channel class with every method, answering as a logged-in "apple" channel.
struct ChannelBridge : ::testing::Test {
  engine::ReleasePool::Scope pool;
  JavaBridge& java = JavaBridge::shared();
  ChannelHelper* channel = ChannelHelper::getInstance();
  std::vector<std::string> heard;

  void SetUp() override { java.clearCalls(); }
  // The installed closures hold a pointer to this fixture while the bridge is process-wide. Left
  // installed, they would write into a destroyed object and hide the missing-class defaults from
  // later tests.
  void TearDown() override { java.uninstallClass(kClass); }

  // Answering the same method again replaces its earlier reply. A recorded call is the method name
  // followed by a space and each described argument, so a call without arguments is just its name.
  void answer(const char* method, const char* signature, JavaValue value) {
    java.installStatic(kClass, method, signature, [this, method, value](const JavaArgs& args) {
      std::string call = method;
      for (const auto& a : args) call += " " + platform::describeJavaValue(a);
      heard.push_back(call);
      return value;
    });
  }
  void installAll() {
    // Only updateApp and pay take a string. The signature is part of the registration, so it must
    // match the one the helper looks up.
    for (const char* m :
         {"init", "updateApp", "login", "logout", "enterUserCenter", "switchAccount", "pay", "keyBackClicked"})
      answer(m, std::strcmp(m, "updateApp") == 0 || std::strcmp(m, "pay") == 0 ? "(Ljava/lang/String;)V" : "()V",
             JavaValue());
    for (const char* m : {"didInit", "isLogined"}) answer(m, "()Z", true);
    for (const char* m : {"supportLogout", "supportUserCenter", "supportSwitchAccount"}) answer(m, "()Z", false);
    answer("channelFlag", "()Ljava/lang/String;", std::string("apple"));
    answer("makeLoginPostData", "()Ljava/lang/String;", std::string("uid=7&token=abc"));
    // The password is in this reply so that the log check has a real value to search for.
    answer("getInfo", "()Ljava/lang/String;", std::string(R"({"email":"a@b.c","password":"hunter22"})"));
    answer("getUin", "()Ljava/lang/String;", std::string("7"));
  }
};

}  // namespace

TEST_F(ChannelBridge, EveryOperationCallsItsJavaMethod) {
  installAll();
  // Created before the first call, so the check at the end covers the whole sequence.
  testing_support::LogCapture log;
  channel->init();
  EXPECT_TRUE(channel->didInit());
  channel->updateApp("http://127.0.0.1/app.apk");
  channel->login();
  EXPECT_TRUE(channel->isLogined());
  EXPECT_FALSE(channel->supportLogout());
  channel->logout();
  EXPECT_FALSE(channel->supportUserCenter());
  channel->enterUserCenter();
  channel->switchAccount();
  EXPECT_FALSE(channel->supportSwitchAccount());
  EXPECT_STREQ(channel->channelFlag(), "apple");
  engine::BoxedString* form = channel->makeLoginPostData();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->value(), "uid=7&token=abc");
  EXPECT_EQ(channel->getInfo(), R"({"email":"a@b.c","password":"hunter22"})");
  EXPECT_EQ(channel->getUin(), "7");
  channel->keyBackClicked();
  // Comparing the whole list makes a missing, repeated, extra or reordered call fail. The quotes
  // around the address come from describing a string argument.
  EXPECT_EQ(heard, (std::vector<std::string>{"init", "didInit", "updateApp \"http://127.0.0.1/app.apk\"", "login",
                                             "isLogined", "supportLogout", "logout", "supportUserCenter",
                                             "enterUserCenter", "switchAccount", "supportSwitchAccount", "channelFlag",
                                             "makeLoginPostData", "getInfo", "getUin", "keyBackClicked"}));
  EXPECT_FALSE(log.containsText("hunter22")) << "the remembered password is never logged";
}

// The defaults differ by kind: state questions answer false, support questions true, the flag and
// form are null, and the two plain strings are empty.
TEST_F(ChannelBridge, WithoutTheJavaClassEveryOperationGivesItsDefault) {
  channel->init();
  EXPECT_FALSE(channel->didInit());
  EXPECT_FALSE(channel->isLogined());
  EXPECT_TRUE(channel->supportLogout());
  EXPECT_TRUE(channel->supportUserCenter());
  EXPECT_TRUE(channel->supportSwitchAccount()) << "the login screen shows the switch-account button";
  EXPECT_EQ(channel->channelFlag(), nullptr) << "no channel-specific branch can match";
  EXPECT_EQ(channel->makeLoginPostData(), nullptr);
  EXPECT_EQ(channel->getInfo(), "");
  EXPECT_EQ(channel->getUin(), "");
  channel->pay(Json::Value());
  EXPECT_TRUE(engine::KeyRouter::shared().contains(channel)) << "init registers the back key all the same";
  for (const auto& call : java.calls()) EXPECT_FALSE(call.found) << call.describe();
}

TEST_F(ChannelBridge, ANullJavaStringIsNoFlagAndNoFormBody) {
  answer("channelFlag", "()Ljava/lang/String;", JavaValue());
  answer("makeLoginPostData", "()Ljava/lang/String;", JavaValue());
  EXPECT_EQ(channel->channelFlag(), nullptr);
  EXPECT_EQ(channel->makeLoginPostData(), nullptr);
  // A null string gives no form at all, while an empty one gives a form object holding "".
  answer("makeLoginPostData", "()Ljava/lang/String;", std::string());
  ASSERT_TRUE(channel->makeLoginPostData());
  EXPECT_EQ(channel->makeLoginPostData()->value(), "") << "an empty body: the zone login is skipped by its caller";
}

// The members come out sorted by name, not in the order they were set, because Json::Value keeps
// them in a sorted map. The outer quotes belong to the call description, not to the JSON.
TEST_F(ChannelBridge, PayPassesTheOrderAsOneLineOfJson) {
  installAll();
  Json::Value order;
  order["product_id"] = 3;
  order["attach"] = "a b";
  order["items"].append(1);
  channel->pay(order);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], R"(pay "{"attach":"a b","items":[1],"product_id":3}")");
}

TEST_F(ChannelBridge, TheBackKeyGoesToTheJavaSide) {
  installAll();
  // The dispatch reaches Java only because init put the channel in the key router. The Menu key
  // adds nothing to the list.
  channel->init();
  engine::KeyRouter::shared().dispatch(engine::Key::Back);
  engine::KeyRouter::shared().dispatch(engine::Key::Menu);
  EXPECT_EQ(heard, (std::vector<std::string>{"init", "keyBackClicked"}));
}
