// Native methods of the Java class com/corvalt/sharedlibs/NativeHelper. The Java side calls them on any of
// its threads, so each only copies its arguments and hands the work to the main thread.
#include <jni.h>

#include "jni/JniText.h"
#include "platform/JavaAnswers.h"
#include "runtime/NativeHelper.h"

extern "C" {

// The name carries the argument signature because postNotification has two native overloads. In
// JNI's mangling "_2" stands for the semicolon that ends a class name, so the suffix reads as one
// String argument. Without it neither overload could be told from the other.
JNIEXPORT void JNICALL Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(JNIEnv* env,
                                                                                                      jclass,
                                                                                                      jstring name) {
  // textOf runs here, while env and the local reference are still valid; neither may be kept for
  // use on another thread.
  platform::JavaAnswers::postNotification(jniglue::textOf(env, name));
}

// The suffix repeats the String signature once for the payload; a changed parameter list needs a
// changed name, or Java finds no method at the call.
JNIEXPORT void JNICALL
Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2(JNIEnv* env, jclass,
                                                                                                  jstring name,
                                                                                                  jstring payload) {
  platform::JavaAnswers::postNotification(jniglue::textOf(env, name), jniglue::textOf(env, payload));
}

JNIEXPORT void JNICALL Java_com_corvalt_sharedlibs_NativeHelper_returnToLoginScene(JNIEnv*, jclass) {
  NativeHelper::returnToLoginScene();
}

// Unlike the notifications, the getters answer at once: the value is read on the calling thread
// and returned as a new Java string.
JNIEXPORT jstring JNICALL Java_com_corvalt_sharedlibs_NativeHelper_getZoneId(JNIEnv* env, jclass) {
  return jniglue::javaString(env, NativeHelper::getZoneId());
}

JNIEXPORT jstring JNICALL Java_com_corvalt_sharedlibs_NativeHelper_getClusterId(JNIEnv* env, jclass) {
  return jniglue::javaString(env, NativeHelper::getClusterId());
}

JNIEXPORT jstring JNICALL Java_com_corvalt_sharedlibs_NativeHelper_getChannelUserId(JNIEnv* env, jclass) {
  return jniglue::javaString(env, NativeHelper::getChannelUserId());
}

JNIEXPORT jstring JNICALL Java_com_corvalt_sharedlibs_NativeHelper_getChannelToken(JNIEnv* env, jclass) {
  return jniglue::javaString(env, NativeHelper::getChannelToken());
}

}  // extern "C"
