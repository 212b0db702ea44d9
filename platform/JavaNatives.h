#pragma once

#include <jni.h>

#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// The natives the Java side calls, registered by class path, name and signature as a VM's RegisterNatives
// does, and called as a Java thread calls them: on the caller's thread, with that thread's JNIEnv; a native
// that touches the game hands its work to the main thread itself. A call with nothing registered is recorded
// and dropped, with one log line per native. Thread-safe.
class JavaNatives {
 public:
  // A call that found no native.
  struct Dropped {
    std::string classPath, name, signature;
  };

  static JavaNatives& shared();

  // All or nothing, as RegisterNatives: a missing function, a malformed signature or a kind of parameter
  // this registry cannot pass (floats, doubles, more than three parameters) refuses the whole list, logged.
  // Replaces earlier registrations of the same name and signature.
  bool registerNatives(const std::string& classPath, const JNINativeMethod* methods, int count);
  bool registerNatives(const std::string& classPath, const std::vector<JNINativeMethod>& methods);
  void unregisterNatives(const std::string& classPath);
  // Every native gone and the dropped calls forgotten, with their log lines: as before the library loaded.
  void unregisterAll();
  bool isRegistered(const std::string& classPath, const std::string& name, const std::string& signature) const;

  // self is the calling object of an instance native, the class of a static one. Objects, strings and arrays
  // go in the jvalue's l, booleans in z, ints in i, longs in j. Nothing when no native is registered or the
  // arguments do not match the signature in number (logged); else the result (zero for a void native).
  std::optional<jvalue> call(JNIEnv* env, const std::string& classPath, jobject self, const std::string& name,
                             const std::string& signature, std::initializer_list<jvalue> args = {});

  std::vector<Dropped> dropped() const;
  void clearDropped();

 private:
  using Key = std::tuple<std::string, std::string, std::string>;  // class, name, signature
  using Invoker = jvalue (*)(void* fn, JNIEnv* env, jobject self, const jvalue* args);
  struct Native {
    void* fn = nullptr;
    Invoker invoker = nullptr;
    std::size_t arity = 0;
  };
  JavaNatives() = default;

  mutable std::mutex _mutex;
  std::map<Key, Native> _natives;
  std::vector<Dropped> _dropped;
  std::set<Key> _logged;
};

// Builds the jvalue of one argument.
jvalue javaBoolean(bool value);
jvalue javaInt(jint value);
jvalue javaObject(jobject value);

}  // namespace platform
