#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/JavaSignature.h"
#include "platform/JavaValue.h"

namespace platform {

// The phone's Java side as the native code calls it: methods looked up by class path, method name and JNI
// signature, static or on an object. What answers is whatever the tests or the desktop host install; a
// method nobody installed is missing, and the call is skipped and reported so, without a log line: the
// caller logs its own text or takes its default. Implementations run on the calling thread; one that answers
// later, from a thread of its own, hands the answer to the main thread (JavaAnswers). Thread-safe.
class JavaBridge {
 public:
  using StaticMethod = std::function<JavaValue(const JavaArgs& args)>;
  using InstanceMethod = std::function<JavaValue(const JavaObject& self, const JavaArgs& args)>;

  // One call as it was made, found or not.
  struct Call {
    std::string classPath, method, signature;
    JavaArgs args;
    bool isStatic = true;
    bool found = false;
    // "com/corvalt/valemoor/ChannelHelper.updateApp(Ljava/lang/String;)V \"http://x\""
    std::string describe() const;
  };

  static JavaBridge& shared();

  // Replaces an earlier implementation of the same key. A malformed signature is a programmer error:
  // logged, nothing installed, false.
  bool installStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                     StaticMethod fn);
  bool installInstance(const std::string& classPath, const std::string& method, const std::string& signature,
                       InstanceMethod fn);
  // Takes every method of a class away, as on a phone whose application lacks it.
  void uninstallClass(const std::string& classPath);
  // Takes one method away, static or not.
  void uninstallMethod(const std::string& classPath, const std::string& method, const std::string& signature);
  // Takes every method away and forgets the calls: a Java side with nothing in it.
  void uninstallAll();

  JavaResult callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                        const JavaArgs& args = {});
  // Missing for a null object.
  JavaResult callMethod(const JavaObject& object, const std::string& method, const std::string& signature,
                        const JavaArgs& args = {});

  std::vector<Call> calls() const;
  void clearCalls();

  // The VM handed over when the library is loaded; opaque here, kept for the native glue.
  void setJavaVm(void* vm);
  void* javaVm() const;

 private:
  using Key = std::tuple<bool, std::string, std::string, std::string>;  // static?, class, method, signature
  JavaBridge() = default;
  bool install(Key key, InstanceMethod fn);
  JavaResult call(bool isStatic, const std::string& classPath, const JavaObject& self, const std::string& method,
                  const std::string& signature, const JavaArgs& args);

  mutable std::mutex _mutex;
  std::map<Key, InstanceMethod> _methods;
  std::vector<Call> _calls;
  void* _vm = nullptr;
};

}  // namespace platform
