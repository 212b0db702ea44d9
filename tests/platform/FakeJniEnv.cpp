/*
 * Backs a JNIEnv with a function table of captureless lambdas. Each finds its owner through the
 * table's reserved0 slot, so string calls work on this object's own storage and counter.
 */
#include "tests/platform/FakeJniEnv.h"

#include <cstddef>

namespace testing_support {

FakeJniEnv::FakeJniEnv() {
  _table.reserved0 = this;
  _table.GetStringUTFChars = [](JNIEnv* env, jstring s, jboolean* isCopy) -> const char* {
    if (isCopy) *isCopy = JNI_FALSE;
    // Get adds one and Release takes one away, so 0 means balanced.
    ++self(env)._outstanding;
    return static_cast<FakeString*>(s)->bytes.c_str();
  };
  _table.ReleaseStringUTFChars = [](JNIEnv* env, jstring, const char*) { --self(env)._outstanding; };
  _table.NewStringUTF = [](JNIEnv* env, const char* bytes) -> jstring { return self(env).string(bytes); };
  _env.functions = &_table;
}

FakeJniEnv& FakeJniEnv::self(JNIEnv* env) { return *static_cast<FakeJniEnv*>(env->functions->reserved0); }

jstring FakeJniEnv::string(const std::string& modifiedUtf8) {
  // Growing a deque at its end leaves earlier elements in place, so older handles stay valid.
  _strings.emplace_back();
  _strings.back().bytes = modifiedUtf8;
  return &_strings.back();
}

std::string FakeJniEnv::bytesOf(jstring s) const { return static_cast<FakeString*>(s)->bytes; }

}  // namespace testing_support
