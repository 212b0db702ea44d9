/*
 * Exercises the JavaNatives registry, which maps a class, a method name and a signature to a C
 * function and calls it with a list of Java values. A successful call yields a value; a call that
 * cannot be made yields nothing. Calls without a native are kept in a dropped list and warned
 * about, while bad registrations and mismatched arguments are logged as errors. The small natives
 * below are registered anew by the tests that call them.
 */
#include "platform/JavaNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/FakeJniEnv.h"
#include "tests/platform/TestNatives.h"
#include "tests/support/LogCapture.h"

using platform::FakeJniEnv;
using platform::JavaNatives;
using testing_support::LogCapture;

namespace {

const char kClass[] = "com/x/Sdk";

jint JNICALL twice(JNIEnv*, jclass, jint n) { return 2 * n; }
// Answers with the second field of the first or last row, or "none" for an empty list. With first
// false and the rows Aster and Brin, it returns "Brin".
jobject JNICALL pick(JNIEnv* env, jobject, jobject list, jboolean first) {
  auto rows = test_natives::readRows(env, list);
  return env->NewStringUTF(rows.empty() ? "none" : (first ? rows.front() : rows.back())[1].c_str());
}
void JNICALL nothing(JNIEnv*, jclass) {}

// JNINativeMethod has non-const char pointers, so the casts let string literals fill it.
JNINativeMethod native(const char* name, const char* signature, void* fn) {
  return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
}

}  // namespace

TEST(JavaNatives, CallsTheNativeRegisteredForClassNameAndSignature) {
  JavaNatives& natives = JavaNatives::shared();
  ASSERT_TRUE(natives.registerNatives(
      kClass, {native("twice", "(I)I", reinterpret_cast<void*>(&twice)),
               native("pick", "(Ljava/util/List;Z)Ljava/lang/String;", reinterpret_cast<void*>(&pick))}));
  std::string picked;
  jint doubled = 0;
  // The fake environment is created and used on the calling thread. It is gone when the lambda
  // ends, so the results are copied into plain variables outside.
  std::thread java([&] {
    FakeJniEnv fake;
    jclass cls = fake.findClass(kClass);
    doubled = natives.call(fake.env(), kClass, cls, "twice", "(I)I", {platform::javaInt(21)}).value().i;
    jobject rows = fake.list({fake.list({fake.string("t1"), fake.string("Aster"), fake.string("")}),
                              fake.list({fake.string("t2"), fake.string("Brin"), fake.string("")})});
    // An object is passed as the receiver here, and a class above: natives of both the instance
    // and the static kind go through the same call.
    auto r = natives.call(fake.env(), kClass, fake.object(kClass), "pick", "(Ljava/util/List;Z)Ljava/lang/String;",
                          {platform::javaObject(rows), platform::javaBoolean(false)});
    picked = fake.bytesOf(static_cast<jstring>(r.value().l));
  });
  java.join();
  EXPECT_EQ(doubled, 42);
  EXPECT_EQ(picked, "Brin");
  EXPECT_TRUE(natives.dropped().empty());
}

TEST(JavaNatives, ACallWithNoNativeIsRecordedDroppedAndLoggedOnce) {
  LogCapture log;
  JavaNatives& natives = JavaNatives::shared();
  natives.registerNatives(kClass, {native("twice", "(I)I", reinterpret_cast<void*>(&twice))});
  FakeJniEnv fake;
  jclass cls = fake.findClass(kClass);
  // The same missing native is called twice. Both calls are recorded as dropped, but only the
  // first is logged.
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(natives.call(fake.env(), kClass, cls, "secret", "(Ljava/lang/String;)V",
                              {platform::javaObject(fake.string("tok-123"))}));
  EXPECT_FALSE(natives.call(fake.env(), kClass, cls, "twice", "(J)J", {platform::javaInt(1)})) << "another signature";
  auto dropped = natives.dropped();
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0].name, "secret");
  EXPECT_EQ(dropped[2].signature, "(J)J");
  // Three dropped calls concern two distinct natives, secret and twice with (J)J, which gives two
  // warnings.
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "engine"), 2) << "once per native";
  EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "engine", "com/x/Sdk.secret(Ljava/lang/String;)V"));
  // The warning names the method but must leave out the argument it was called with.
  EXPECT_FALSE(log.containsText("tok-123"));
  natives.unregisterNatives(kClass);
  EXPECT_FALSE(natives.call(fake.env(), kClass, cls, "twice", "(I)I", {platform::javaInt(1)}));
}

TEST(JavaNatives, ARegistrationWithOneBadMethodRegistersNothing) {
  LogCapture log;
  JavaNatives& natives = JavaNatives::shared();
  auto* fn = reinterpret_cast<void*>(&nothing);
  struct Case {
    const char* signature;
    void* fn;
  };
  // Refused are a float parameter, four parameters, a class name without its closing semicolon, a
  // null function and a signature without a return type. The first two are valid in Java, so the
  // registry accepts less than Java does.
  for (const Case& c : {Case{"(F)V", fn}, Case{"(IIII)V", fn}, Case{"(Ljava/lang/String)V", fn}, Case{"()V", nullptr},
                        Case{"()", fn}}) {
    EXPECT_FALSE(natives.registerNatives(kClass, {native("good", "()V", fn), native("bad", c.signature, c.fn)}))
        << c.signature;
    // The good method comes first and is valid by itself, so its absence shows that the list is
    // checked as a whole before anything is registered.
    EXPECT_FALSE(natives.isRegistered(kClass, "good", "()V")) << c.signature;
  }
  EXPECT_EQ(log.count(engine::LogLevel::Error, "engine"), 5);
  EXPECT_TRUE(natives.registerNatives(kClass, {native("ids", "()[Ljava/lang/String;", fn)})) << "arrays pass";
  FakeJniEnv fake;
  // The signature takes no arguments but one is given, so the call is refused and adds the sixth
  // error.
  EXPECT_FALSE(natives.call(fake.env(), kClass, nullptr, "ids", "()[Ljava/lang/String;", {platform::javaInt(1)}))
      << "arguments that do not match the signature";
  EXPECT_EQ(log.count(engine::LogLevel::Error, "engine"), 6);
}
