/*
 * Drives the shared JavaBridge the way game code does: a handler is installed under a class path,
 * method name and signature, and callStatic or callMethod looks it up again by the same three. The
 * JavaResult then tells a missing method from one that was found, and its accessors give the value
 * or the caller's default. The bridge also records calls in order, which several tests read back
 * by index. The last test follows a notification from a Java thread through to a main thread
 * observer.
 */
#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "platform/JavaAnswers.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using testing_support::FrameStepper;
using testing_support::LogCapture;

namespace {

const char kChannel[] = "com/corvalt/valemoor/ChannelHelper";
const char kActivity[] = "com/corvalt/valemoor/MainActivity";

class Watcher : public engine::RefCounted {};

}  // namespace

TEST(JavaBridge, AMissingMethodIsSkippedAndReportedMissingWithoutALogLine) {
  LogCapture log;
  JavaBridge& bridge = JavaBridge::shared();
  bridge.installStatic(kChannel, "didInit", "()Z", [](const JavaArgs&) { return JavaValue(true); });
  struct Case {
    const char *cls, *method, *signature;
  };
  // Each case differs from the installed didInit in one respect at least: the name, the return
  // type or the class. Any such difference makes the lookup miss.
  for (const Case& c : {Case{kChannel, "login", "()V"}, Case{kChannel, "didInit", "()I"},
                        Case{"com/corvalt/sharedlibs/PlatfromHelper", "didInit", "()Z"}}) {
    JavaResult r = bridge.callStatic(c.cls, c.method, c.signature);
    EXPECT_TRUE(r.missing()) << c.method << c.signature;
    // The default is true here, so a plain false for a missing method would be noticed.
    EXPECT_TRUE(r.asBool(true)) << "the caller's default";
    EXPECT_EQ(r.asString("none"), "none");
  }
  EXPECT_TRUE(bridge.callStatic(kChannel, "didInit", "()Z").asBool(false));
  bridge.uninstallClass(kChannel);
  EXPECT_TRUE(bridge.callStatic(kChannel, "didInit", "()Z").missing());
  EXPECT_TRUE(log.capture().entries().empty());
  auto calls = bridge.calls();
  // Three misses, the hit on didInit and the miss after uninstalling make five, so the hit sits at
  // index 3. Misses are recorded as well.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_FALSE(calls[0].found);
  EXPECT_TRUE(calls[3].found);
}

TEST(JavaBridge, CarriesEveryResultKind) {
  JavaBridge& bridge = JavaBridge::shared();
  // Installs a handler and calls it at once. The value is captured by copy, so the handler does
  // not depend on the argument of this lambda after it returns.
  auto answer = [&](const char* method, const char* signature, JavaValue value) {
    bridge.installStatic(kChannel, method, signature, [value](const JavaArgs&) { return value; });
    return bridge.callStatic(kChannel, method, signature);
  };
  EXPECT_TRUE(answer("isLogined", "()Z", true).asBool());
  EXPECT_EQ(answer("count", "()I", std::int32_t(-7)).asInt(), -7);
  // Bit 40 does not fit in 32 bits, so a result narrowed to an int on the way would fail here.
  EXPECT_EQ(answer("stamp", "()J", std::int64_t(1) << 40).asLong(), std::int64_t(1) << 40);
  EXPECT_EQ(answer("channelFlag", "()Ljava/lang/String;", std::string("91")).asString(), "91");
  // A monostate stands for Java null. The result counts as found, which keeps null apart from a
  // missing method, yet asString still falls back to the default.
  JavaResult nullText = answer("getUin", "()Ljava/lang/String;", std::monostate());
  EXPECT_TRUE(nullText.found);
  EXPECT_TRUE(nullText.isNull());
  EXPECT_EQ(nullText.asString("def"), "def");
  JavaResult done = answer("logout", "()V", std::monostate());
  EXPECT_TRUE(done.found);
  auto object = std::make_shared<JavaInstance>(kActivity);
  // Shared pointers are compared, so the same object has to come back, not an equal copy.
  EXPECT_EQ(answer("getJavaActivity", "()Ljava/lang/Object;", object).asObject(), object);
}

TEST(JavaBridge, InstanceMethodsAreFoundThroughTheObjectsClass) {
  JavaBridge& bridge = JavaBridge::shared();
  std::vector<std::string> shown;
  bridge.installStatic(kActivity, "getJavaActivity", "()Ljava/lang/Object;",
                       [](const JavaArgs&) { return JavaValue(std::make_shared<JavaInstance>(kActivity)); });
  // The handler is installed under the class path that the activity object carries, which is how
  // callMethod can find it from the object alone.
  bridge.installInstance(kActivity, "displayWebView", "(Ljava/lang/String;)V",
                         [&](const JavaObject& self, const JavaArgs& args) {
                           shown.push_back(self->classPath() + " " + std::get<std::string>(args[0]));
                           return JavaValue();
                         });
  JavaObject activity = bridge.callStatic(kActivity, "getJavaActivity", "()Ljava/lang/Object;").asObject();
  ASSERT_TRUE(activity);
  EXPECT_TRUE(bridge.callMethod(activity, "displayWebView", "(Ljava/lang/String;)V", {std::string("http://x/")}).found);
  EXPECT_TRUE(bridge.callMethod(activity, "updateURL", "(Ljava/lang/String;)V", {std::string("http://x/")}).missing());
  // A null object has no class to look in, so the call is a miss and not a crash.
  EXPECT_TRUE(bridge.callMethod(nullptr, "displayWebView", "(Ljava/lang/String;)V", {std::string("y")}).missing());
  EXPECT_TRUE(bridge.callStatic(kActivity, "displayWebView", "(Ljava/lang/String;)V", {std::string("z")}).missing())
      << "an instance method is not a static one";
  // Of the four displayWebView and updateURL calls, only the first may reach the handler.
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(kActivity) + " http://x/"}));
  // Index 0 is the getJavaActivity call, so index 1 is the first displayWebView. Its description
  // is the class, method and signature run together, then the string argument in quotes.
  EXPECT_EQ(bridge.calls()[1].describe(),
            std::string(kActivity) + ".displayWebView(Ljava/lang/String;)V \"http://x/\"");
}

TEST(JavaBridge, ArgumentsAndResultsMustFitTheSignature) {
  LogCapture log;
  JavaBridge& bridge = JavaBridge::shared();
  int calls = 0;
  bridge.installStatic(kChannel, "updateApp", "(Ljava/lang/String;)V", [&](const JavaArgs&) {
    ++calls;
    return JavaValue();
  });
  bridge.installStatic(kChannel, "didInit", "()Z", [](const JavaArgs&) { return JavaValue(std::string("secret")); });
  // An int where a string is declared and an argument list that is too short are both turned away
  // before the handler runs, so the counter stays at 0 until the null call.
  EXPECT_TRUE(bridge.callStatic(kChannel, "updateApp", "(Ljava/lang/String;)V", {std::int32_t(1)}).missing());
  EXPECT_TRUE(bridge.callStatic(kChannel, "updateApp", "(Ljava/lang/String;)V").missing());
  EXPECT_TRUE(bridge.callStatic(kChannel, "updateApp", "(Ljava/lang/String;)V", {std::monostate()}).found)
      << "null is a string";
  EXPECT_EQ(calls, 1);
  // The handler exists and runs, so the result is found, but a string does not fit the declared
  // boolean and the default is given.
  JavaResult wrong = bridge.callStatic(kChannel, "didInit", "()Z");
  EXPECT_TRUE(wrong.found);
  EXPECT_FALSE(wrong.asBool(false));
  EXPECT_FALSE(bridge.installStatic(kChannel, "bad", "(Q)V", [](const JavaArgs&) { return JavaValue(); }));
  // Two refused calls, one result of the wrong type and one signature that cannot be installed
  // make four errors.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "engine"), 4);
  // The log may report the mismatch but must not contain the value that caused it.
  EXPECT_FALSE(log.containsText("secret"));
}

TEST(JavaBridge, AnAnswerFromAJavaThreadReachesTheMainThreadOnTheNextFrame) {
  engine::MainQueue::markMainThread();
  FrameStepper frames;
  frames.step();
  // Declared outside the handler because the thread outlives the call that starts it. It has to be
  // joined before it is destroyed, or std::thread ends the program.
  std::thread javaThread;
  JavaBridge::shared().installStatic(kChannel, "init", "()V", [&](const JavaArgs&) {
    javaThread = std::thread([] { JavaAnswers::postNotification("onPlatformInitDidFinish", "ready"); });
    return JavaValue();
  });
  std::vector<std::string> heard;
  bool onMain = false;
  std::uint64_t frame = 0;
  engine::Retained<Watcher> login(new Watcher);
  login->release();
  engine::Notifier::shared().observe(login.get(), "onPlatformInitDidFinish", [&](engine::RefCounted* payload) {
    // The text travels as a boxed payload. Any other payload is noted as "?", so it shows up as a
    // failed comparison and not as a null dereference.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    heard.push_back(text ? text->value() : "?");
    onMain = engine::MainQueue::isMainThread();
    frame = engine::Stage::shared().frameIndex();
  });
  std::uint64_t before = engine::Stage::shared().frameIndex();
  EXPECT_TRUE(JavaBridge::shared().callStatic(kChannel, "init", "()V").found);
  // Joining first makes sure the notification has been posted. An empty list after that means it
  // is waiting in the queue, not that the thread was slow.
  javaThread.join();
  EXPECT_TRUE(heard.empty()) << "never during the call";
  frames.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));
  EXPECT_TRUE(onMain);
  // The observer still reads the index taken before the step, so delivery comes before that count
  // moves on.
  EXPECT_EQ(frame, before) << "delivered at the start of the next frame";
  // Further frames must not deliver the same notification again.
  frames.stepFrames(3);
  EXPECT_EQ(heard.size(), 1u);
}
