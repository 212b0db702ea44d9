/*
 * Routes static and instance calls through one map keyed by static flag, class path, method and
 * signature. A call is first checked against its signature, then looked up and recorded under the
 * mutex, and finally run with the mutex released. Static functions are wrapped to ignore the
 * object, so the map holds a single function type. Calls whose arguments do not fit are logged and
 * refused before they reach the record.
 */
#include "platform/JavaBridge.h"

#include "engine/base/Log.h"

namespace platform {
namespace {

// Only the kind: a wrong result may still be a token or a form body.
const char* kindOf(const JavaValue& value) {
  // The order must follow that of JavaValue's alternatives, since the index picks the name.
  static const char* const names[] = {"nothing", "a boolean", "an int", "a long", "a string", "an object"};
  return names[value.index()];
}

}  // namespace

std::string JavaBridge::Call::describe() const {
  std::string text = classPath + "." + method + signature;
  for (auto& arg : args) text += " " + describeJavaValue(arg);
  return text;
}

JavaBridge& JavaBridge::shared() {
  static JavaBridge bridge;
  return bridge;
}

bool JavaBridge::install(Key key, InstanceMethod fn) {
  if (!JavaSignature::parse(std::get<3>(key)) || !fn) {
    engine::Log::logf(engine::LogLevel::Error, "engine", "java: cannot install %s.%s%s", std::get<1>(key).c_str(),
                      std::get<2>(key).c_str(), std::get<3>(key).c_str());
    return false;
  }
  std::lock_guard<std::mutex> lock(_mutex);
  _methods[std::move(key)] = std::move(fn);
  return true;
}

bool JavaBridge::installStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                               StaticMethod fn) {
  InstanceMethod wrapped;
  // An empty function is left unwrapped so that install refuses it; the wrapper itself would count
  // as callable and throw when called.
  if (fn) wrapped = [fn = std::move(fn)](const JavaObject&, const JavaArgs& args) { return fn(args); };
  return install(Key{true, classPath, method, signature}, std::move(wrapped));
}

bool JavaBridge::installInstance(const std::string& classPath, const std::string& method, const std::string& signature,
                                 InstanceMethod fn) {
  return install(Key{false, classPath, method, signature}, std::move(fn));
}

void JavaBridge::uninstallClass(const std::string& classPath) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The static flag comes first in the key, so a class's entries need not be adjacent and the
  // whole map is walked.
  for (auto it = _methods.begin(); it != _methods.end();)
    it = std::get<1>(it->first) == classPath ? _methods.erase(it) : std::next(it);
}

void JavaBridge::uninstallMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) {
  std::lock_guard<std::mutex> lock(_mutex);
  for (bool isStatic : {true, false}) _methods.erase(Key{isStatic, classPath, method, signature});
}

JavaResult JavaBridge::callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                                  const JavaArgs& args) {
  return call(true, classPath, nullptr, method, signature, args);
}

JavaResult JavaBridge::callMethod(const JavaObject& object, const std::string& method, const std::string& signature,
                                  const JavaArgs& args) {
  return call(false, object ? object->classPath() : std::string(), object, method, signature, args);
}

JavaResult JavaBridge::call(bool isStatic, const std::string& classPath, const JavaObject& self,
                            const std::string& method, const std::string& signature, const JavaArgs& args) {
  auto sig = JavaSignature::parse(signature);
  if (!sig || !sig->accepts(args)) {
    engine::Log::logf(engine::LogLevel::Error, "engine", "java: %s.%s%s called with arguments it does not take",
                      classPath.c_str(), method.c_str(), signature.c_str());
    return {};
  }
  InstanceMethod fn;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // An instance call on a null object skips the lookup but is still recorded, as not found and
    // with an empty class path.
    auto it = (isStatic || self) ? _methods.find(Key{isStatic, classPath, method, signature}) : _methods.end();
    // The copy lets the function run without the lock, so it may call the bridge again, or even
    // uninstall itself, without deadlock.
    if (it != _methods.end()) fn = it->second;
    _calls.push_back(Call{classPath, method, signature, args, isStatic, static_cast<bool>(fn)});
  }
  if (!fn) return {};
  JavaResult result{true, fn(self, args)};
  if (!sig->fitsResult(result.value)) {
    engine::Log::logf(engine::LogLevel::Error, "engine", "java: %s.%s%s returned %s", classPath.c_str(), method.c_str(),
                      signature.c_str(), kindOf(result.value));
    // The call still counts as found; only the ill-fitting value is dropped, so the caller sees a
    // method that returned nothing.
    result.value = std::monostate();
  }
  return result;
}

std::vector<JavaBridge::Call> JavaBridge::calls() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _calls;
}

// The VM pointer is kept: it does not belong to what was installed.
void JavaBridge::uninstallAll() {
  std::lock_guard<std::mutex> lock(_mutex);
  _methods.clear();
  _calls.clear();
}

void JavaBridge::clearCalls() {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.clear();
}

void JavaBridge::setJavaVm(void* vm) {
  std::lock_guard<std::mutex> lock(_mutex);
  _vm = vm;
}

void* JavaBridge::javaVm() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _vm;
}

}  // namespace platform
