/*
 * Calls the library's exported JNI functions directly, as the Java side would, and checks their
 * effect on the engine. Loading and unloading, renderer start and frames run on the test's own
 * thread. Notifications are posted from a separate thread and must wait in the main queue until a
 * frame is stepped. The JniText tests cover the conversion between plain UTF-8 and the modified
 * form Java uses, including malformed input.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "jni/JniText.h"
#include "platform/AnalyticsRecord.h"
#include "platform/FakeJniEnv.h"
#include "platform/JavaBridge.h"
#include "tests/support/FrameStepper.h"

using platform::FakeJniEnv;
using testing_support::FrameStepper;

extern "C" {
// These declarations must be kept equal to the definitions by hand: C linkage leaves the parameter
// types out of the symbol, so a mismatch would still link.
jint JNI_OnLoad(JavaVM* vm, void*);
void JNI_OnUnload(JavaVM* vm, void*);
void Java_com_corvalt_valemoor_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height);
void Java_com_corvalt_valemoor_EngineRenderer_nativeRender(JNIEnv*, jclass);
// Overloaded natives carry their argument types in the symbol after a double underscore, where _2
// stands for the semicolon of a type descriptor. That tells the one-string and two-string forms
// apart.
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(JNIEnv*, jclass, jstring);
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2(JNIEnv*, jclass,
                                                                                                       jstring,
                                                                                                       jstring);
}

namespace {

class Watcher : public engine::RefCounted {};

class CountingLifecycle : public engine::AppLifecycle {
 public:
  int launches = 0;
  void onLaunched() override { ++launches; }
  void onEnteredBackground() override {}
  void onEnteringForeground() override {}
};

}  // namespace

TEST(JniExports, LibraryLoadHandsOverTheVmAndReportsJni14) {
  // Not a real VM, just an address to compare, so the load path must not dereference it.
  auto* vm = reinterpret_cast<JavaVM*>(0x1234);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
  EXPECT_EQ(platform::JavaBridge::shared().javaVm(), vm);
  EXPECT_TRUE(platform::AnalyticsRecord::shared().attached());
  JNI_OnUnload(vm, nullptr);
  EXPECT_FALSE(platform::AnalyticsRecord::shared().attached());
}

TEST(JniExports, ASecondRendererInitOnlyReloadsGraphics) {
  CountingLifecycle lifecycle;
  engine::App::shared().setLifecycle(&lifecycle);
  Java_com_corvalt_valemoor_EngineRenderer_nativeInit(nullptr, nullptr, 720, 1280);
  Java_com_corvalt_valemoor_EngineRenderer_nativeInit(nullptr, nullptr, 1080, 1920);
  EXPECT_EQ(lifecycle.launches, 1);
  EXPECT_EQ(engine::App::shared().graphicsReloads(), 1);
  // The size of the first init stays, although the second one passed 1080 by 1920.
  EXPECT_EQ(engine::View::shared().frameSize(), engine::Size(720, 1280));
  // The lifecycle is a local variable, so the app has to let go of its pointer before the test
  // ends.
  engine::App::shared().setLifecycle(nullptr);
}

// A host run on a manual clock ahead of the real one, then a new launch with the clock at the real time again.
TEST(JniExports, ALaunchsFirstFramesFollowNoFrameOfAnEarlierRunAndNoneRunsBackwards) {
  CountingLifecycle lifecycle;
  engine::App::shared().setLifecycle(&lifecycle);
  engine::Clock::useManual(100000);
  Java_com_corvalt_valemoor_EngineRenderer_nativeInit(nullptr, nullptr, 720, 1280);
  Java_com_corvalt_valemoor_EngineRenderer_nativeRender(nullptr, nullptr);
  // The clock only moves when told to, so the delta between the two renders is exactly 5.
  engine::Clock::advanceSeconds(5);
  Java_com_corvalt_valemoor_EngineRenderer_nativeRender(nullptr, nullptr);
  EXPECT_FLOAT_EQ(engine::Stage::shared().lastDelta(), 5);
  // The time drops below the 100000 the run began with. The delta is held at 0 instead of turning
  // negative.
  engine::Clock::useManual(90000);
  Java_com_corvalt_valemoor_EngineRenderer_nativeRender(nullptr, nullptr);
  EXPECT_FLOAT_EQ(engine::Stage::shared().lastDelta(), 0) << "the clock went back";
  engine::App::shared().reset();
  engine::App::shared().setLifecycle(&lifecycle);
  // The last frame of the earlier run was at 90000. If that time were kept across the reset, the
  // first frame of the new launch would see a jump of 110000 instead of 0.
  engine::Clock::useManual(200000);
  Java_com_corvalt_valemoor_EngineRenderer_nativeInit(nullptr, nullptr, 720, 1280);
  Java_com_corvalt_valemoor_EngineRenderer_nativeRender(nullptr, nullptr);
  EXPECT_FLOAT_EQ(engine::Stage::shared().lastDelta(), 0) << "a new launch";
  engine::App::shared().setLifecycle(nullptr);
}

TEST(JniExports, PostNotificationFromAJavaThreadArrivesOnTheMainThreadAtTheNextFrame) {
  engine::MainQueue::markMainThread();
  FrameStepper frames;
  FakeJniEnv fake;
  jstring logined = fake.string("onPlatformLogined");
  jstring pay = fake.string("PayAsynSucceeded");
  // The bytes C0 80 are how modified UTF-8 writes a zero character, which keeps it from ending the
  // C string early.
  jstring order = fake.string("{\"id\":\"\xC0\x80\"}");
  std::vector<std::string> heard;
  bool allOnMain = true;
  engine::Retained<Watcher> screen(new Watcher);
  screen->release();
  for (const char* name : {"onPlatformLogined", "PayAsynSucceeded"})
    engine::Notifier::shared().observe(screen.get(), name, [&, name](engine::RefCounted* payload) {
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      // A post without text adds the bare name, so the two overloads can be told apart in the
      // list.
      heard.push_back(std::string(name) + (text ? " " + text->value() : ""));
      allOnMain = allOnMain && engine::MainQueue::isMainThread();
    });
  std::thread java([&] {
    Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(fake.env(), nullptr, logined);
    Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2(
        fake.env(), nullptr, pay, order);
  });
  java.join();
  // The thread has already ended, so both posts are in the queue and only a frame is lacking.
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(fake.outstandingChars(), 0) << "every Java string is released after the call";
  frames.step();
  // The posts arrive in the order they were sent, and C0 80 has become a real zero byte. That byte
  // is appended separately because a literal converted to std::string would stop at it.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"onPlatformLogined", std::string("PayAsynSucceeded {\"id\":\"") + '\0' + "\"}"}));
  EXPECT_TRUE(allOnMain);
  frames.step();
  EXPECT_EQ(heard.size(), 2u);
}

TEST(JniExports, NullStringsArriveAsEmptyText) {
  FrameStepper frames;
  FakeJniEnv fake;
  int posts = 0;
  engine::Retained<Watcher> w(new Watcher);
  w->release();
  // The observer listens for the empty name, which is what a null name is turned into.
  engine::Notifier::shared().observe(w.get(), "", [&](engine::RefCounted*) { ++posts; });
  Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(fake.env(), nullptr, nullptr);
  frames.step();
  EXPECT_EQ(posts, 1);
}

TEST(JniText, ModifiedUtf8RoundTrips) {
  struct Case {
    std::string utf8, modified;
  };
  // A zero character becomes C0 80; the literal is split before b, which would otherwise be read
  // as another hex digit. U+1F600 lies outside the 16-bit range, so its four bytes become the
  // surrogates D83D and DE00 with three bytes each.
  for (const Case& c : {Case{"plain", "plain"}, Case{"宝石", "宝石"},
                        Case{std::string("a\0b", 3),
                             "a\xC0\x80"
                             "b"},
                        Case{"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"}}) {
    EXPECT_EQ(jniglue::toModifiedUtf8(c.utf8), c.modified);
    EXPECT_EQ(jniglue::fromModifiedUtf8(c.modified), c.utf8);
  }
}

TEST(JniText, MalformedBytesBecomeReplacementCharacters) {
  // The UTF-8 form of U+FFFD, the replacement character.
  const std::string bad = "\xEF\xBF\xBD";
  EXPECT_EQ(jniglue::toModifiedUtf8("a\x80z"), "a" + bad + "z");
  // A three-byte character cut off after two bytes gives one replacement for each byte.
  EXPECT_EQ(jniglue::toModifiedUtf8("\xE5\xAE"), bad + bad);
  // Decoded loosely, C1 81 would be the letter A (0x41) in two bytes. Both bytes are replaced
  // instead.
  EXPECT_EQ(jniglue::toModifiedUtf8("\xC1\x81"), bad + bad) << "overlong";
  // All three bytes of the surrogate give a single replacement, unlike the byte by byte cases
  // above.
  EXPECT_EQ(jniglue::toModifiedUtf8("\xED\xA0\xBD"), bad) << "a surrogate is no plain UTF-8";
  EXPECT_EQ(jniglue::fromModifiedUtf8("\xED\xA0\xBDx"), bad + "x") << "a high surrogate alone";
  FakeJniEnv fake;
  // Strings made for Java go through the same repair, so the invalid FF does not reach the
  // environment.
  jstring s = jniglue::javaString(fake.env(), "x\xFFy");
  EXPECT_EQ(fake.bytesOf(s), "x" + bad + "y");
}
