#include "platform/FacebookStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainQueue.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "tests/platform/TestNatives.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using platform::FacebookStandIn;
using platform::JavaArgs;
using platform::StandInReply;
using test_natives::hear;
using test_natives::heard;

namespace {

const char* flag(jboolean b) { return b ? "true" : "false"; }
void JNICALL setIsLogin(JNIEnv*, jobject, jboolean b) { hear(std::string("setIsLogin ") + flag(b)); }
void JNICALL loginResult(JNIEnv*, jobject, jboolean b) { hear(std::string("loginResult ") + flag(b)); }
void JNICALL shareResult(JNIEnv*, jobject, jboolean b) { hear(std::string("shareResult ") + flag(b)); }
void JNICALL inviteResult(JNIEnv*, jobject, jboolean b) { hear(std::string("inviteResult ") + flag(b)); }
// Joins the flag and all rows into one line, so a whole friend list can be compared as a single
// string. Rows are expected to have three fields.
void JNICALL friendDetails(JNIEnv* env, jobject, jobject list, jboolean ok) {
  std::string line = std::string("friendDetails ") + flag(ok);
  for (auto& row : test_natives::readRows(env, list)) line += " " + row[0] + "|" + row[1] + "|" + row[2];
  hear(line);
}
void JNICALL torvikInfo(JNIEnv* env, jobject, jstring info) { hear("torvikInfo " + test_natives::textOf(env, info)); }

void registerActivityNatives() {
  auto entry = [](const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
  // A failed assertion leaves this function but not the test that called it, which is also why the
  // function must return void.
  ASSERT_TRUE(platform::JavaNatives::shared().registerNatives(
      FacebookStandIn::kActivityClass,
      {entry("setIsLogin", "(Z)V", reinterpret_cast<void*>(&setIsLogin)),
       entry("loginResult", "(Z)V", reinterpret_cast<void*>(&loginResult)),
       entry("shareResult", "(Z)V", reinterpret_cast<void*>(&shareResult)),
       entry("inviteResult", "(Z)V", reinterpret_cast<void*>(&inviteResult)),
       entry("friendDetails", "(Ljava/util/List;Z)V", reinterpret_cast<void*>(&friendDetails)),
       entry("torvikInfo", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&torvikInfo))}));
}

FacebookStandIn::Script demoScript() {
  FacebookStandIn::Script script;
  // The tokens share the prefix tok-, which lets the tests search reports and logs for any leaked
  // token.
  script.friends = {{"tok-1", "Aster", "http://p/1"}, {"tok-2", "Brin", ""}};
  script.info = "http://p/me";
  return script;
}

struct FacebookStandInTest : ::testing::Test {
  void SetUp() override {
    engine::MainQueue::markMainThread();
    frames.step();
    standIn.setReporter([this](const std::string& line) { reported.push_back(line); });
    standIn.install();
  }
  // Calls the method on the activity, as the game does, and returns what arrived at the next frame.
  std::vector<std::string> call(const char* method, const char* signature, const JavaArgs& args = {}) {
    // Remembers how many lines there were, so the result holds only what this call added.
    std::size_t before = heard().size();
    auto activity = std::make_shared<platform::JavaInstance>(FacebookStandIn::kActivityClass);
    EXPECT_TRUE(platform::JavaBridge::shared().callMethod(activity, method, signature, args).found) << method;
    standIn.waitIdle();
    EXPECT_EQ(heard().size(), before) << method << ": never during the call, nor before the next frame";
    frames.step();
    return std::vector<std::string>(heard().begin() + static_cast<long>(before), heard().end());
  }

  testing_support::LogCapture log;
  testing_support::FrameStepper frames;
  FacebookStandIn standIn{demoScript()};
  std::vector<std::string> reported;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(FacebookStandInTest, EachMethodAnswersFailsOrNeverAnswersOnALaterFrameThroughItsNative) {
  registerActivityNatives();
  struct Case {
    const char* method;
    const char* signature;
    JavaArgs args;
    // Lines expected for a successful and for a failed answer. No line is listed for silence, as
    // it is empty for every method.
    Lines answered, failed;
  };
  const JavaArgs invite{std::string("tok-1,tok-2")};
  // The information native has no flag, so its failure is an empty text. The isLogin row expects
  // false for both replies, because no login has succeeded when it runs.
  const Case cases[] = {
      {"facebook_share", "()V", {}, {"shareResult true"}, {"shareResult false"}},
      {"facebook_invite", "(Ljava/lang/String;)V", invite, {"inviteResult true"}, {"inviteResult false"}},
      {"facebook_friendDetails",
       "()V",
       {},
       {"friendDetails true tok-1|Aster|http://p/1 tok-2|Brin|"},
       {"friendDetails false"}},
      {"facebook_torvikInfo", "()V", {}, {"torvikInfo http://p/me"}, {"torvikInfo "}},
      {"facebook_isLogin", "()V", {}, {"setIsLogin false"}, {"setIsLogin false"}},
      {"facebook_login", "()V", {}, {"loginResult true"}, {"loginResult false"}},
  };
  for (const Case& c : cases) {
    standIn.setReply(c.method, StandInReply::Answer);
    EXPECT_EQ(call(c.method, c.signature, c.args), c.answered) << c.method;
    standIn.setReply(c.method, StandInReply::Fail);
    EXPECT_EQ(call(c.method, c.signature, c.args), c.failed) << c.method;
    standIn.setReply(c.method, StandInReply::Never);
    EXPECT_EQ(call(c.method, c.signature, c.args), Lines{}) << c.method;
    // Gives an answer that should not exist two more frames to show up; it would then be counted
    // in the total below.
    frames.stepFrames(2);
  }
  // Six methods answer twice each, once with success and once with failure, and the silent calls
  // add nothing: 6 * 2 = 12.
  EXPECT_EQ(heard().size(), 12u) << "nothing late, nothing twice";
  EXPECT_TRUE(test_natives::allFromOtherThreads());
  // An invite is recorded when it is called, whatever the reply, so the silent call leaves an
  // entry as well.
  EXPECT_EQ(standIn.invites(), (Lines{"tok-1,tok-2", "tok-1,tok-2", "tok-1,tok-2"}));
  // Each method leaves three reports in the order answer, failure, silence. The invite is the
  // second method, so its answer is at index 3; the friend details follow at 6, and their silent
  // call is at 8.
  EXPECT_EQ(reported[3], "facebook: invite of 2 → inviteResult(true)");
  EXPECT_EQ(reported[6], "facebook: friend details → friendDetails(2 friends, true)");
  EXPECT_EQ(reported[8], "facebook: friend details, no answer");
  // Reports give counts, such as an invite of 2, and must not show the tokens themselves.
  for (const std::string& line : reported) EXPECT_EQ(line.find("tok-"), std::string::npos) << line;
  EXPECT_FALSE(log.containsText("tok-"));
}

TEST_F(FacebookStandInTest, ASuccessfulLoginIsWhatIsLoginReportsAfterwards) {
  registerActivityNatives();
  EXPECT_EQ(call("facebook_isLogin", "()V"), Lines{"setIsLogin false"});
  EXPECT_EQ(call("facebook_login", "()V"), Lines{"loginResult true"});
  EXPECT_EQ(call("facebook_isLogin", "()V"), Lines{"setIsLogin true"});
  standIn.setReply("facebook_login", StandInReply::Fail);
  // A failed login puts the state back to false, even after an earlier success.
  call("facebook_login", "()V");
  EXPECT_EQ(call("facebook_isLogin", "()V"), Lines{"setIsLogin false"});
}

TEST_F(FacebookStandInTest, AnAnswerWithNoNativeRegisteredIsRecordedAndDropped) {
  // The natives are left unregistered on purpose, so the call is found and made but its answer has
  // nowhere to go.
  EXPECT_EQ(call("facebook_login", "()V"), Lines{});
  EXPECT_EQ(call("facebook_friendDetails", "()V"), Lines{});
  auto dropped = platform::JavaNatives::shared().dropped();
  // Dropped answers are kept in the order they were made, the login first and the friend list
  // second.
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].classPath, FacebookStandIn::kActivityClass);
  EXPECT_EQ(dropped[0].name, "loginResult");
  EXPECT_EQ(dropped[1].signature, "(Ljava/util/List;Z)V");
  EXPECT_FALSE(log.containsText("tok-"));
}

TEST_F(FacebookStandInTest, UninstallingTakesOnlyItsOwnMethodsAway) {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  bridge.installInstance(FacebookStandIn::kActivityClass, "removeWebView", "()V",
                         [](const platform::JavaObject&, const JavaArgs&) { return platform::JavaValue(); });
  standIn.uninstall();
  auto activity = std::make_shared<platform::JavaInstance>(FacebookStandIn::kActivityClass);
  EXPECT_TRUE(bridge.callMethod(activity, "facebook_login", "()V").missing());
  EXPECT_TRUE(bridge.callMethod(activity, "removeWebView", "()V").found);
}
