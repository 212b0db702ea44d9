/*
 * Turns a JNI signature into a short shape such as "LZ)V" and uses it to pick a template instance
 * that casts the registered pointer to the matching function type. Registration does this work
 * once and stores pointer, invoker and parameter count together. A call then only looks up the
 * entry, checks the argument count and runs the invoker with the mutex released. Calls that find
 * no native are recorded, and the first miss of each key is logged.
 */
#include "platform/JavaNatives.h"

#include <type_traits>
#include <utility>

#include "engine/base/Log.h"

namespace platform {
namespace {

using Invoker = jvalue (*)(void* fn, JNIEnv* env, jobject self, const jvalue* args);

// The last branch serves references, so T must be jobject there.
template <typename T>
T argOf(const jvalue& v) {
  if constexpr (std::is_same_v<T, jboolean>)
    return v.z;
  else if constexpr (std::is_same_v<T, jint>)
    return v.i;
  else if constexpr (std::is_same_v<T, jlong>)
    return v.j;
  else
    return v.l;
}

template <typename T>
void put(jvalue& out, T v) {
  if constexpr (std::is_same_v<T, jboolean>)
    out.z = v;
  else if constexpr (std::is_same_v<T, jint>)
    out.i = v;
  else if constexpr (std::is_same_v<T, jlong>)
    out.j = v;
  else
    out.l = v;
}

// Calls the function as the VM does, through the type its signature gives. Strings, arrays and lists all
// pass as jobject: the same pointer whatever handle type the native declares.
template <typename R, typename... A, std::size_t... I>
jvalue callWith(void* fn, JNIEnv* env, jobject self, const jvalue* args, std::index_sequence<I...>) {
  // Nothing can check this cast: the native's real parameters and result must agree with the
  // signature it was registered under.
  auto f = reinterpret_cast<R(JNICALL*)(JNIEnv*, jobject, A...)>(fn);
  (void)args;
  jvalue out{};
  // A void result cannot be handed to put, so the call stands alone and the zeroed value is
  // returned.
  if constexpr (std::is_void_v<R>)
    f(env, self, argOf<A>(args[I])...);
  else
    put<R>(out, f(env, self, argOf<A>(args[I])...));
  return out;
}

template <typename R, typename... A>
jvalue invoke(void* fn, JNIEnv* env, jobject self, const jvalue* args) {
  return callWith<R, A...>(fn, env, self, args, std::index_sequence_for<A...>{});
}

// The letters in params must name the same kinds as A, in the same order, since nothing compares
// the two.
template <typename... A>
void addShape(std::map<std::string, Invoker>& table, const std::string& params) {
  table[params + ")V"] = &invoke<void, A...>;
  table[params + ")Z"] = &invoke<jboolean, A...>;
  table[params + ")I"] = &invoke<jint, A...>;
  table[params + ")J"] = &invoke<jlong, A...>;
  table[params + ")L"] = &invoke<jobject, A...>;
}

// The shapes of native this registry can call: parameter kinds, ")", result kind ('L' for any reference).
const std::map<std::string, Invoker>& shapes() {
  // Built once on first use and only read afterwards, so lookups need no mutex.
  static const std::map<std::string, Invoker> table = [] {
    std::map<std::string, Invoker> t;
    addShape<>(t, "");
    addShape<jboolean>(t, "Z");
    addShape<jint>(t, "I");
    addShape<jlong>(t, "J");
    addShape<jobject>(t, "L");
    addShape<jobject, jboolean>(t, "LZ");
    addShape<jobject, jint>(t, "LI");
    addShape<jobject, jobject>(t, "LL");
    addShape<jobject, jobject, jobject>(t, "LLL");
    return t;
  }();
  return table;
}

// One type at text[pos] as its shape letter; advances pos. Nothing when malformed or a kind not passed.
std::optional<char> readType(const std::string& text, std::size_t& pos, bool allowVoid) {
  if (pos >= text.size()) return std::nullopt;
  char c = text[pos++];
  switch (c) {
    case 'V':
      return allowVoid ? std::optional<char>('V') : std::nullopt;
    case 'Z':
    case 'I':
    case 'J':
      return c;
    case 'L': {
      std::size_t end = text.find(';', pos);
      // Refuses a class name without its ';' as well as the empty one in "L;".
      if (end == std::string::npos || end == pos) return std::nullopt;
      pos = end + 1;
      return 'L';
    }
    case '[': {
      // The recursion moves pos past the element type, so "[[I" is consumed whole and still gives
      // a single 'L'.
      auto element = readType(text, pos, false);
      return element ? std::optional<char>('L') : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// "(Ljava/util/List;Z)V" → "LZ)V".
std::optional<std::string> shapeOf(const std::string& signature) {
  if (signature.empty() || signature[0] != '(') return std::nullopt;
  std::string shape;
  std::size_t pos = 1;
  while (pos < signature.size() && signature[pos] != ')') {
    auto kind = readType(signature, pos, false);
    if (!kind) return std::nullopt;
    shape += *kind;
  }
  if (pos >= signature.size()) return std::nullopt;
  ++pos;
  auto result = readType(signature, pos, true);
  // Text left after the result type makes the signature malformed, as in "()VV".
  if (!result || pos != signature.size()) return std::nullopt;
  return shape + ")" + *result;
}

}  // namespace

JavaNatives& JavaNatives::shared() {
  static JavaNatives natives;
  return natives;
}

bool JavaNatives::registerNatives(const std::string& classPath, const JNINativeMethod* methods, int count) {
  // Entries are gathered first and stored only when all have passed, so one bad method leaves the
  // registry unchanged.
  std::vector<std::pair<Key, Native>> adding;
  for (int i = 0; methods && i < count; ++i) {
    const JNINativeMethod& m = methods[i];
    std::string name = m.name ? m.name : "", signature = m.signature ? m.signature : "";
    auto shape = shapeOf(signature);
    // A well-formed signature can still lack a shape: "(ZZ)V" reads as "ZZ)V", which is not in the
    // table, and is refused.
    auto it = shape ? shapes().find(*shape) : shapes().end();
    if (!m.fnPtr || it == shapes().end()) {
      engine::Log::logf(engine::LogLevel::Error, "engine", "java: cannot register the native %s.%s%s",
                        classPath.c_str(), name.c_str(), signature.c_str());
      return false;
    }
    // Each parameter is one letter, so the position of ')' is their number: 2 for "LZ)V".
    adding.push_back({Key{classPath, name, signature}, Native{m.fnPtr, it->second, shape->find(')')}});
  }
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& [key, native] : adding) _natives[key] = native;
  return true;
}

bool JavaNatives::registerNatives(const std::string& classPath, const std::vector<JNINativeMethod>& methods) {
  return registerNatives(classPath, methods.data(), static_cast<int>(methods.size()));
}

void JavaNatives::unregisterNatives(const std::string& classPath) {
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto it = _natives.begin(); it != _natives.end();)
    it = std::get<0>(it->first) == classPath ? _natives.erase(it) : std::next(it);
}

// Also forgets which misses were logged, so the next one of each key is logged again; clearDropped
// does not do that.
void JavaNatives::unregisterAll() {
  std::lock_guard<std::mutex> lock(_mutex);
  _natives.clear();
  _dropped.clear();
  _logged.clear();
}

bool JavaNatives::isRegistered(const std::string& classPath, const std::string& name,
                               const std::string& signature) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _natives.count(Key{classPath, name, signature}) > 0;
}

std::optional<jvalue> JavaNatives::call(JNIEnv* env, const std::string& classPath, jobject self,
                                        const std::string& name, const std::string& signature,
                                        std::initializer_list<jvalue> args) {
  Key key{classPath, name, signature};
  Native native;
  bool firstMiss = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _natives.find(key);
    if (it != _natives.end()) {
      // Copied so that the native runs without the lock and may itself register, unregister or
      // call natives.
      native = it->second;
    } else {
      _dropped.push_back(Dropped{classPath, name, signature});
      firstMiss = _logged.insert(key).second;
    }
  }
  // Only the native's name: its arguments may carry a token.
  if (!native.fn) {
    if (firstMiss)
      engine::Log::logf(engine::LogLevel::Warn, "engine",
                        "java: no native %s.%s%s is registered; its calls are dropped", classPath.c_str(), name.c_str(),
                        signature.c_str());
    return std::nullopt;
  }
  // The invoker indexes the arguments without a bound, so a shorter list must be stopped here.
  if (args.size() != native.arity) {
    engine::Log::logf(engine::LogLevel::Error, "engine", "java: the native %s.%s%s called with %zu arguments",
                      classPath.c_str(), name.c_str(), signature.c_str(), args.size());
    return std::nullopt;
  }
  // A void native gives a zeroed value, which keeps "called" distinct from the empty optional of a
  // dropped call.
  return native.invoker(native.fn, env, self, args.begin());
}

std::vector<JavaNatives::Dropped> JavaNatives::dropped() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _dropped;
}

void JavaNatives::clearDropped() {
  std::lock_guard<std::mutex> lock(_mutex);
  _dropped.clear();
}

jvalue javaBoolean(bool value) {
  jvalue v{};
  v.z = value ? JNI_TRUE : JNI_FALSE;
  return v;
}

jvalue javaInt(jint value) {
  jvalue v{};
  v.i = value;
  return v;
}

jvalue javaObject(jobject value) {
  jvalue v{};
  v.l = value;
  return v;
}

}  // namespace platform
