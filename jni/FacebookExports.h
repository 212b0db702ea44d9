#pragma once

#include <jni.h>

#include <vector>

// The main activity's six Facebook natives (setIsLogin, loginResult, shareResult, inviteResult, friendDetails,
// torvikInfo) with their signatures, as a host registers them for "com/corvalt/valemoor/MainActivity".
namespace jniglue {

std::vector<JNINativeMethod> facebookNatives();

}  // namespace jniglue
