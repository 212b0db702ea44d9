#pragma once

#include <jni.h>

#include <deque>
#include <string>

namespace testing_support {

// Just enough of a JNI environment for the exports: Java strings held here as modified UTF-8 bytes.
class FakeJniEnv {
 public:
  FakeJniEnv();
  FakeJniEnv(const FakeJniEnv&) = delete;
  FakeJniEnv& operator=(const FakeJniEnv&) = delete;
  JNIEnv* env() { return &_env; }
  // A Java string whose bytes are exactly these (already modified UTF-8).
  jstring string(const std::string& modifiedUtf8);
  std::string bytesOf(jstring s) const;
  int outstandingChars() const { return _outstanding; }

 private:
  struct FakeString : _jstring {
    std::string bytes;
  };
  static FakeJniEnv& self(JNIEnv* env);

  JNINativeInterface_ _table{};
  JNIEnv _env{};
  std::deque<FakeString> _strings;
  int _outstanding = 0;
};

}  // namespace testing_support
