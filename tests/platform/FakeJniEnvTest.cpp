/*
 * Checks the fake Java environment itself by using it as native code would: looking up classes and
 * methods, calling them, and reading strings, lists, booleans and arrays back. Values are built
 * through the fake's own helpers and read through its JNIEnv, or the other way round, so both
 * sides must agree. Misuse has to leave a pending exception, and natives registered through the
 * environment have to show up in the shared JavaNatives registry.
 */
#include "platform/FakeJniEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/JavaNatives.h"
#include "tests/platform/TestNatives.h"

using platform::FakeJniEnv;
using test_natives::readRows;

TEST(FakeJniEnv, ListsOfStringsRoundTripThroughTheEnvironment) {
  FakeJniEnv fake;
  jobject list = fake.list({fake.list({fake.string("tok-1"), fake.string("Aster"), fake.string("http://p/1")}),
                            fake.list({fake.string("tok-2"), fake.string("宝石"), fake.string("")})});
  // Reading the rows takes and releases character buffers for each string, which the count of 0
  // below verifies.
  EXPECT_EQ(readRows(fake.env(), list),
            (std::vector<std::vector<std::string>>{{"tok-1", "Aster", "http://p/1"}, {"tok-2", "宝石", ""}}));
  EXPECT_EQ(fake.outstandingChars(), 0);
  // An empty list reads as no rows and must not raise an exception on the way.
  EXPECT_TRUE(readRows(fake.env(), fake.list({})).empty());
  EXPECT_TRUE(fake.pendingException().empty());

  JNIEnv* env = fake.env();
  jmethodID ofInterface = env->GetMethodID(env->FindClass("java/util/List"), "size", "()I");
  EXPECT_EQ(env->CallIntMethod(list, ofInterface), 2) << "the interface's method answers for the list";
  // The A form of the call takes its arguments as jvalue entries, so a single int argument is
  // passed as the address of one jvalue with its i member set.
  jvalue index{};
  index.i = 1;
  jmethodID get = env->GetMethodID(env->GetObjectClass(list), "get", "(I)Ljava/lang/Object;");
  // Index 1 is the second row, which still has three elements because its empty string counts as
  // one.
  EXPECT_EQ(fake.elementsOf(env->CallObjectMethodA(list, get, &index)).size(), 3u);
}

TEST(FakeJniEnv, BooleansRoundTripThroughTheEnvironment) {
  FakeJniEnv fake;
  JNIEnv* env = fake.env();
  for (bool value : {true, false}) {
    jobject b = fake.boolean(value);
    jmethodID booleanValue = env->GetMethodID(env->GetObjectClass(b), "booleanValue", "()Z");
    EXPECT_EQ(env->CallBooleanMethod(b, booleanValue), value ? JNI_TRUE : JNI_FALSE);
    EXPECT_EQ(fake.booleanOf(b), value);
    EXPECT_EQ(fake.classPathOf(b), FakeJniEnv::kBooleanClass);
  }
  // The text "true" is not converted; an object of another class reads as false.
  EXPECT_FALSE(fake.booleanOf(fake.string("true"))) << "a string is no boolean";
}

TEST(FakeJniEnv, ObjectArraysAreMadeFilledAndReadAsANativeDoes) {
  FakeJniEnv fake;
  JNIEnv* env = fake.env();
  jobjectArray ids = env->NewObjectArray(2, env->FindClass("java/lang/String"), nullptr);
  env->SetObjectArrayElement(ids, 0, env->NewStringUTF("gem_60"));
  env->SetObjectArrayElement(ids, 1, env->NewStringUTF("gem_300"));
  ASSERT_EQ(env->GetArrayLength(ids), 2);
  EXPECT_EQ(fake.bytesOf(static_cast<jstring>(env->GetObjectArrayElement(ids, 1))), "gem_300");
  // The array's class path is the JNI descriptor form: a bracket, then L, the element class and a
  // semicolon.
  EXPECT_EQ(fake.classPathOf(ids), "[Ljava/lang/String;");
  EXPECT_EQ(fake.elementsOf(fake.objectArray(FakeJniEnv::kStringClass, {fake.string("a")})).size(), 1u);
  EXPECT_TRUE(fake.pendingException().empty());
}

TEST(FakeJniEnv, MisuseLeavesAnExceptionPendingAndAnswersNothing) {
  FakeJniEnv fake;
  JNIEnv* env = fake.env();
  jobject list = fake.list({fake.string("only")});
  // Looked up once on the list's class and reused below, also on a string, where the same id must
  // be refused.
  jmethodID get = env->GetMethodID(env->GetObjectClass(list), "get", "(I)Ljava/lang/Object;");
  struct Case {
    const char* what;
    std::function<bool()> answersNothing;
    const char* exception;
  };
  // The list holds one element, so index 1 is already past its end, and the array is empty, so
  // even index 0 is out of range. The last case passes the address of the fake itself, which is
  // not a handle it gave out.
  const Case cases[] = {
      {"index past the end", [&] { return env->CallObjectMethod(list, get, 1) == nullptr; },
       "java/lang/IndexOutOfBoundsException"},
      {"unknown method", [&] { return env->GetMethodID(env->GetObjectClass(list), "clear", "()V") == nullptr; },
       "java/lang/NoSuchMethodError"},
      {"a list's method on a string", [&] { return env->CallObjectMethod(fake.string("x"), get, 0) == nullptr; },
       "java/lang/NoSuchMethodError"},
      {"array index", [&] { return env->GetObjectArrayElement(fake.objectArray("X", {}), 0) == nullptr; },
       "java/lang/ArrayIndexOutOfBoundsException"},
      {"a foreign handle", [&] { return env->GetStringUTFChars(reinterpret_cast<jstring>(&fake), nullptr) == nullptr; },
       "java/lang/NullPointerException"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.answersNothing()) << c.what;
    EXPECT_TRUE(env->ExceptionCheck()) << c.what;
    EXPECT_EQ(fake.pendingException(), c.exception) << c.what;
    EXPECT_EQ(fake.classPathOf(env->ExceptionOccurred()), c.exception) << c.what;
    // Without clearing, the exception of one case would still be pending in the next, and
    // ExceptionCheck would pass there even if that case raised nothing.
    env->ExceptionClear();
    EXPECT_FALSE(env->ExceptionCheck());
  }
}

namespace {

// The jboolean after the environment and class matches the Z in the registered signature.
void JNICALL noteNative(JNIEnv*, jclass, jboolean) {}

}  // namespace

TEST(FakeJniEnv, RegisterNativesReachesTheRegistry) {
  FakeJniEnv fake;
  JNIEnv* env = fake.env();
  JNINativeMethod methods[] = {
      {const_cast<char*>("note"), const_cast<char*>("(Z)V"), reinterpret_cast<void*>(&noteNative)}};
  jclass cls = env->FindClass("com/x/Note");
  EXPECT_EQ(env->RegisterNatives(cls, methods, 1), JNI_OK);
  EXPECT_TRUE(platform::JavaNatives::shared().isRegistered("com/x/Note", "note", "(Z)V"));
  // The registry is shared by the process, so this also keeps the entry from outliving the test.
  EXPECT_EQ(env->UnregisterNatives(cls), JNI_OK);
  EXPECT_FALSE(platform::JavaNatives::shared().isRegistered("com/x/Note", "note", "(Z)V"));
}
