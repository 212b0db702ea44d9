#pragma once

#include <jni.h>

#include <string>

// Text across the JNI boundary. Java hands and takes "modified UTF-8" (NUL as two bytes, characters beyond
// the basic plane as two three-byte surrogates); the game speaks plain UTF-8.
namespace jniglue {

// Empty for a null string.
std::string textOf(JNIEnv* env, jstring text);
// A new Java string; never given bytes that are not valid modified UTF-8.
jstring javaString(JNIEnv* env, const std::string& text);

std::string fromModifiedUtf8(const std::string& bytes);
// Malformed input bytes become U+FFFD.
std::string toModifiedUtf8(const std::string& utf8);

}  // namespace jniglue
