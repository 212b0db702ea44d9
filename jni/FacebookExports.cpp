// Native methods of the main activity com/corvalt/valemoor/MainActivity answering its Facebook methods, called on
// the activity's threads: they only copy their arguments; the controller runs the callbacks on the main thread.
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "jni/FacebookExports.h"
#include "jni/JniText.h"
#include "social/FacebookController.h"

namespace {

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
  // JNI forbids most calls while an exception is pending, so the helpers below run this after
  // calls into Java before going on.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

bool isString(JNIEnv* env, jobject object) {
  if (!object) return false;
  jclass text = env->FindClass("java/lang/String");
  if (cleared(env) || !text) return false;
  jclass cls = env->GetObjectClass(object);
  // String is a final class, so comparing the exact class is enough and no subclass check is
  // needed.
  bool same = cls && env->IsSameObject(cls, text);
  env->DeleteLocalRef(text);
  if (cls) env->DeleteLocalRef(cls);
  return same;
}

// The size and get(int) of a java.util.List; false when the object answers neither.
struct ListMethods {
  jmethodID size = nullptr;
  jmethodID get = nullptr;
};

bool listMethods(JNIEnv* env, jobject list, ListMethods& out) {
  if (!list) return false;
  jclass cls = env->GetObjectClass(list);
  if (cleared(env) || !cls) return false;
  // A missing method makes GetMethodID throw NoSuchMethodError. It is cleared after each lookup so
  // that the second one may run, and the id is set to null so that the final test fails.
  out.size = env->GetMethodID(cls, "size", "()I");
  if (cleared(env)) out.size = nullptr;
  out.get = env->GetMethodID(cls, "get", "(I)Ljava/lang/Object;");
  if (cleared(env)) out.get = nullptr;
  env->DeleteLocalRef(cls);
  // The ids outlive the deleted class reference, because the object itself keeps its class loaded.
  return out.size && out.get;
}

// Element i of the list as a string; nothing when it is missing or no string.
std::optional<std::string> stringAt(JNIEnv* env, jobject list, const ListMethods& m, jint i) {
  jobject item = env->CallObjectMethod(list, m.get, i);
  // The type has to be checked before the cast below: reading a non-string object as a jstring is
  // undefined in JNI. A null element also ends here, as isString refuses null.
  if (cleared(env) || !isString(env, item)) return std::nullopt;
  std::string text = jniglue::textOf(env, static_cast<jstring>(item));
  env->DeleteLocalRef(item);
  // Reading the characters can fail with an exception and yield empty text; this turns that case
  // into a missing string instead of an empty one.
  if (cleared(env)) return std::nullopt;
  return text;
}

// One friend: a list of three strings (token, name, picture); nothing for an element of another shape.
std::optional<FBFriendResult> friendOf(JNIEnv* env, jobject element) {
  ListMethods m;
  if (!listMethods(env, element, m)) return std::nullopt;
  jint size = env->CallIntMethod(element, m.size);
  // Further entries are ignored: a list of four strings still gives a friend from its first three,
  // a list of two gives none.
  if (cleared(env) || size < 3) return std::nullopt;
  auto token = stringAt(env, element, m, 0);
  auto name = stringAt(env, element, m, 1);
  auto picture = stringAt(env, element, m, 2);
  // An empty string passes, since only a missing or non-string entry leaves an optional unset.
  if (!token || !name || !picture) return std::nullopt;
  return FBFriendResult{*token, *name, *picture};
}

// Keeps the list's order and drops elements that are no friend. A null or unsuitable list gives an
// empty result. For three elements whose element 1 is a plain string, the size() lookup fails on
// that string, so it is logged and skipped and two friends come back.
std::vector<FBFriendResult> friendsOf(JNIEnv* env, jobject list) {
  std::vector<FBFriendResult> friends;
  ListMethods m;
  if (!listMethods(env, list, m)) return friends;
  jint size = env->CallIntMethod(list, m.size);
  if (cleared(env)) return friends;
  for (jint i = 0; i < size; ++i) {
    jobject element = env->CallObjectMethod(list, m.get, i);
    // The exception check comes first, as friendOf makes JNI calls of its own.
    std::optional<FBFriendResult> f = cleared(env) ? std::nullopt : friendOf(env, element);
    // Local references otherwise live until the native method returns, so a long friend list could
    // fill the reference table.
    if (element) env->DeleteLocalRef(element);
    if (f)
      friends.push_back(std::move(*f));
    else
      engine::Log::logf(engine::LogLevel::Warn, "game", "facebook friendDetails: element %d skipped", int(i));
  }
  return friends;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_setIsLogin(JNIEnv*, jobject, jboolean loggedIn) {
  // A jboolean is an unsigned byte; comparing with JNI_FALSE makes any nonzero value true.
  FacebookController::handIsLogin(loggedIn != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_loginResult(JNIEnv*, jobject, jboolean ok) {
  FacebookController::handLoginResult(ok != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_shareResult(JNIEnv*, jobject, jboolean ok) {
  FacebookController::handShareResult(ok != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_inviteResult(JNIEnv*, jobject, jboolean ok) {
  FacebookController::handInviteResult(ok != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_friendDetails(JNIEnv* env, jobject, jobject list,
                                                                            jboolean ok) {
  // The list is turned into C++ strings before the hand-over, because its local reference is valid
  // only during this call and only on this thread. It is read even when ok is false, and a null
  // list arrives as an empty vector with ok unchanged.
  FacebookController::handFriendDetails(ok != JNI_FALSE, friendsOf(env, list));
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_MainActivity_torvikInfo(JNIEnv* env, jobject, jstring info) {
  // A null info arrives as empty text, so the controller can't tell the two apart.
  FacebookController::handTorvikInfo(jniglue::textOf(env, info));
}

}  // extern "C"

namespace jniglue {

// Names and signatures have to match the Java declarations exactly, or registration fails. A new
// native needs an entry here as well as its exported function above.
std::vector<JNINativeMethod> facebookNatives() {
  auto native = [](const char* name, const char* signature, void* fn) {
    // The casts suit jni.h headers that declare these fields as plain char*. The entries hold bare
    // pointers, which stay valid after the return because the names and signatures are string
    // literals.
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
  // One boolean argument, no result.
  constexpr const char* kFlag = "(Z)V";
  return {native("setIsLogin", kFlag, reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_setIsLogin)),
          native("loginResult", kFlag, reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_loginResult)),
          native("shareResult", kFlag, reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_shareResult)),
          native("inviteResult", kFlag, reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_inviteResult)),
          native("friendDetails", "(Ljava/util/List;Z)V",
                 reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_friendDetails)),
          native("torvikInfo", "(Ljava/lang/String;)V",
                 reinterpret_cast<void*>(&Java_com_corvalt_valemoor_MainActivity_torvikInfo))};
}

}  // namespace jniglue
