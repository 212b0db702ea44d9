#pragma once

#include <jni.h>

#include <string>
#include <vector>

// What the tests' own natives share: they read their arguments as game natives do, through the JNI
// environment only, and hand what they heard to the main thread, where it appears at the next frame.
namespace test_natives {

// Any thread: the line reaches heard() at the start of the next frame.
void hear(std::string line);
// Main thread.
const std::vector<std::string>& heard();
// Every line so far was handed over from another thread than the main one.
bool allFromOtherThreads();

// Text of a Java string ("null" for null), its characters released again.
std::string textOf(JNIEnv* env, jstring s);
// A list of lists of three strings, read with "size" and "get".
std::vector<std::vector<std::string>> readRows(JNIEnv* env, jobject list);

}  // namespace test_natives
