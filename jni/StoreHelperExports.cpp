// Native methods of the Java class com/corvalt/valemoor/StoreHelper, called on the store's threads: they only
// copy their arguments; the store helper hands its result to the main thread.
#include <jni.h>

#include "jni/JniText.h"
#include "shop/StoreHelper.h"

extern "C" {

JNIEXPORT jobjectArray JNICALL Java_com_corvalt_valemoor_StoreHelper_nGetProductIds(JNIEnv* env, jclass) {
  auto ids = StoreHelper::shared()->pendingProductIds();
  if (!ids) return nullptr;
  jclass text = env->FindClass("java/lang/String");
  if (!text) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(ids->size()), text, nullptr);
  if (!array) return nullptr;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    jstring id = jniglue::javaString(env, (*ids)[i]);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), id);
    env->DeleteLocalRef(id);
  }
  env->DeleteLocalRef(text);
  return array;
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_StoreHelper_nOnGotProduct(JNIEnv* env, jclass, jstring json) {
  StoreHelper::shared()->onGotProducts(jniglue::textOf(env, json));
}

}  // extern "C"
