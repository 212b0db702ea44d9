#pragma once

#include <jni.h>

// The entry points the application's Java layer calls, in the order it calls them: the library load, the
// renderer's surface creation (width and height in pixels), then its frames, pauses and resumes.
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeInit(JNIEnv* env, jclass cls, jint width,
                                                                          jint height);
JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeRender(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeOnPause(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeOnResume(JNIEnv* env, jclass cls);
}
