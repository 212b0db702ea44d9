/*
 * Fills a JNI function table with captureless lambdas and static templates that find their
 * environment again through the table's first reserved slot. A handle is the address of an item in
 * a deque, and it is checked against the set of known addresses before anything reads through it.
 * Method ids are addresses in a constant table, and the variadic, va_list and jvalue ways of
 * calling all meet in one dispatcher. Errors become one pending class name that stays until
 * cleared. Natives go to the shared registry, so they outlast the environment that registered
 * them.
 */
#include "platform/FakeJniEnv.h"

#include <cstdarg>
#include <cstring>

#include "platform/JavaNatives.h"

namespace platform {

// An entry's address serves as its jmethodID, so the entries must keep their place for the whole
// run.
struct FakeJniEnv::Method {
  const char* name;
  const char* signature;
  Kind owner;
  char result;
  // Tells "get" from "size" once the owner is known to be a list.
  bool takesIndex;
};

namespace {

const char kNoSuchMethod[] = "java/lang/NoSuchMethodError";
const char kOutOfBounds[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNullPointer[] = "java/lang/NullPointerException";

}  // namespace

// The methods the fake's own objects answer; a list answers for java.util.List too.
const FakeJniEnv::Method FakeJniEnv::kMethods[] = {
    {"size", "()I", Kind::List, 'I', false},
    {"get", "(I)Ljava/lang/Object;", Kind::List, 'L', true},
    {"booleanValue", "()Z", Kind::Boolean, 'Z', false},
};

// The environment points at a table inside this same object, so a copy would still use the first
// object's table; hence no copying.
FakeJniEnv::FakeJniEnv() {
  fillTable();
  _env.functions = &_table;
}

FakeJniEnv& FakeJniEnv::self(JNIEnv* env) { return *static_cast<FakeJniEnv*>(env->functions->reserved0); }

namespace {

// Discarded branches take no part in deducing the return type, so each letter yields exactly one
// of jint, jobject or jboolean.
template <char R>
auto resultOf(const jvalue& v) {
  if constexpr (R == 'I')
    return v.i;
  else if constexpr (R == 'L')
    return v.l;
  else
    return v.z;
}

}  // namespace

// The return type is deduced, so these three templates must be defined before fillTable takes
// their addresses.
template <char R>
auto JNICALL FakeJniEnv::call(JNIEnv* env, jobject object, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jvalue r = invoke(env, object, id, R, &args, nullptr);
  va_end(args);
  return resultOf<R>(r);
}

template <char R>
auto JNICALL FakeJniEnv::callV(JNIEnv* env, jobject object, jmethodID id, va_list args) {
  // Where va_list is an array type, the parameter has decayed to a pointer and its address is no
  // va_list*; a local copy has the right type.
  va_list copy;
  va_copy(copy, args);
  jvalue r = invoke(env, object, id, R, &copy, nullptr);
  va_end(copy);
  return resultOf<R>(r);
}

template <char R>
auto JNICALL FakeJniEnv::callA(JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
  return resultOf<R>(invoke(env, object, id, R, nullptr, args));
}

void FakeJniEnv::fillTable() {
  _table.reserved0 = this;
  // The pointer leads into the item itself, not to a copy. It stays good because items are never
  // moved or removed and their bytes never change.
  _table.GetStringUTFChars = [](JNIEnv* env, jstring s, jboolean* isCopy) -> const char* {
    if (isCopy) *isCopy = JNI_FALSE;
    Item* item = self(env).find(s);
    if (!item || item->kind != Kind::String) {
      self(env).raise(kNullPointer);
      return nullptr;
    }
    ++self(env)._outstanding;
    return item->bytes.c_str();
  };
  _table.ReleaseStringUTFChars = [](JNIEnv* env, jstring, const char* chars) {
    // A failed GetStringUTFChars gave null and counted nothing, so releasing null counts nothing
    // either.
    if (chars) --self(env)._outstanding;
  };
  _table.GetStringUTFLength = [](JNIEnv* env, jstring s) -> jsize {
    return static_cast<jsize>(self(env).bytesOf(s).size());
  };
  _table.NewStringUTF = [](JNIEnv* env, const char* bytes) -> jstring {
    return bytes ? self(env).string(bytes) : nullptr;
  };
  // Any name is found, its class item being made on first request; no class is ever missing here.
  _table.FindClass = [](JNIEnv* env, const char* name) -> jclass { return self(env).findClass(name ? name : ""); };
  _table.GetObjectClass = [](JNIEnv* env, jobject object) -> jclass {
    const Item* item = self(env).find(object);
    return item ? self(env).findClass(item->classPath) : nullptr;
  };
  _table.GetMethodID = [](JNIEnv* env, jclass cls, const char* name, const char* sig) -> jmethodID {
    FakeJniEnv& fake = self(env);
    const Item* item = fake.find(cls);
    if (item && item->kind == Kind::Class && name && sig) {
      const std::string& path = item->classPath;
      // The interface and the concrete list class share one kind, so an id obtained through either
      // works on a list. Plain owns no table entry, so every other class ends in
      // NoSuchMethodError.
      Kind kind = path == kListClass || path == "java/util/List" ? Kind::List
                  : path == kBooleanClass                        ? Kind::Boolean
                                                                 : Kind::Plain;
      for (const Method& m : kMethods)
        if (m.owner == kind && std::strcmp(m.name, name) == 0 && std::strcmp(m.signature, sig) == 0)
          return reinterpret_cast<jmethodID>(const_cast<Method*>(&m));
    }
    fake.raise(kNoSuchMethod);
    return nullptr;
  };
  _table.CallIntMethod = call<'I'>;
  _table.CallIntMethodV = callV<'I'>;
  _table.CallIntMethodA = callA<'I'>;
  _table.CallObjectMethod = call<'L'>;
  _table.CallObjectMethodV = callV<'L'>;
  _table.CallObjectMethodA = callA<'L'>;
  _table.CallBooleanMethod = call<'Z'>;
  _table.CallBooleanMethodV = callV<'Z'>;
  _table.CallBooleanMethodA = callA<'Z'>;
  _table.NewObjectArray = [](JNIEnv* env, jsize length, jclass cls, jobject initial) -> jobjectArray {
    FakeJniEnv& fake = self(env);
    const Item* item = fake.find(cls);
    if (length < 0 || !item || item->kind != Kind::Class) {
      fake.raise(length < 0 ? "java/lang/NegativeArraySizeException" : kNullPointer);
      return nullptr;
    }
    // Passing the item's own path by reference is fine while a new item is added, because
    // appending to a deque leaves references to its elements intact.
    return fake.objectArray(item->classPath, std::vector<jobject>(static_cast<std::size_t>(length), initial));
  };
  _table.GetArrayLength = [](JNIEnv* env, jarray array) -> jsize {
    const Item* item = self(env).find(array);
    // Anything but an array has length 0, with no exception left pending, unlike the element calls
    // below.
    return item && item->kind == Kind::Array ? static_cast<jsize>(item->elements.size()) : 0;
  };
  _table.GetObjectArrayElement = [](JNIEnv* env, jobjectArray array, jsize index) -> jobject {
    const Item* item = self(env).find(array);
    // The negative test precedes the cast to an unsigned type. With two elements, indexes 0 and 1
    // pass, while -1 and 2 raise.
    if (!item || item->kind != Kind::Array || index < 0 || static_cast<std::size_t>(index) >= item->elements.size()) {
      self(env).raise(kOutOfBounds);
      return nullptr;
    }
    return item->elements[static_cast<std::size_t>(index)];
  };
  _table.SetObjectArrayElement = [](JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    Item* item = self(env).find(array);
    if (!item || item->kind != Kind::Array || index < 0 || static_cast<std::size_t>(index) >= item->elements.size()) {
      self(env).raise(kOutOfBounds);
      return;
    }
    item->elements[static_cast<std::size_t>(index)] = value;
  };
  // Every object has a single handle, so comparing handles is enough; two booleans made separately
  // differ even when both are true.
  _table.IsSameObject = [](JNIEnv*, jobject a, jobject b) -> jboolean { return a == b ? JNI_TRUE : JNI_FALSE; };
  _table.DeleteLocalRef = [](JNIEnv*, jobject) {};  // everything lives as long as the environment
  _table.ExceptionCheck = [](JNIEnv* env) -> jboolean { return self(env)._pending.empty() ? JNI_FALSE : JNI_TRUE; };
  _table.ExceptionOccurred = [](JNIEnv* env) -> jthrowable {
    FakeJniEnv& fake = self(env);
    // Each call makes a new object, so two calls give different handles for the same pending
    // exception, which remains pending.
    return fake._pending.empty() ? nullptr : static_cast<jthrowable>(fake.object(fake._pending));
  };
  _table.ExceptionClear = [](JNIEnv* env) { self(env)._pending.clear(); };
  _table.ExceptionDescribe = [](JNIEnv*) {};
  _table.RegisterNatives = [](JNIEnv* env, jclass cls, const JNINativeMethod* methods, jint count) -> jint {
    const Item* item = self(env).find(cls);
    // Only the class path reaches the registry. A refused registration shows as JNI_ERR, with no
    // exception pending.
    bool ok = item && item->kind == Kind::Class &&
              JavaNatives::shared().registerNatives(item->classPath, methods, static_cast<int>(count));
    return ok ? JNI_OK : JNI_ERR;
  };
  _table.UnregisterNatives = [](JNIEnv* env, jclass cls) -> jint {
    const Item* item = self(env).find(cls);
    if (!item || item->kind != Kind::Class) return JNI_ERR;
    JavaNatives::shared().unregisterNatives(item->classPath);
    return JNI_OK;
  };
}

// Checks the id, the result letter and the object's kind before reading the item. CallIntMethod
// with the id of "get" asks for 'I' where the entry says 'L', so it raises NoSuchMethodError and
// answers 0.
jvalue FakeJniEnv::invoke(JNIEnv* env, jobject object, jmethodID id, char result, va_list* vargs, const jvalue* args) {
  FakeJniEnv& fake = self(env);
  jvalue out{};
  const Method* method = nullptr;
  // The id is compared with the table's addresses and never followed, so a stray one just matches
  // nothing.
  for (const Method& m : kMethods)
    if (reinterpret_cast<jmethodID>(const_cast<Method*>(&m)) == id) method = &m;
  const Item* item = fake.find(object);
  if (!method || method->result != result || !item || item->kind != method->owner) {
    fake.raise(item ? kNoSuchMethod : kNullPointer);
    return out;
  }
  if (method->owner == Kind::Boolean) {
    out.z = item->flag ? JNI_TRUE : JNI_FALSE;
  } else if (!method->takesIndex) {
    out.i = static_cast<jint>(item->elements.size());
  } else {
    // Exactly one of the two argument sources is set by the callers. With neither, -1 falls
    // through to the out-of-bounds branch.
    jint index = vargs ? va_arg(*vargs, jint) : args ? args[0].i : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= item->elements.size())
      fake.raise("java/lang/IndexOutOfBoundsException");
    else
      out.l = item->elements[static_cast<std::size_t>(index)];
  }
  return out;
}

// A deque keeps its elements in place when it grows at the end; a vector would move them and break
// every handle given out.
jobject FakeJniEnv::add(Item item) {
  _items.push_back(std::move(item));
  _known.insert(&_items.back());
  return reinterpret_cast<jobject>(&_items.back());
}

// Null is never in the set, so it needs no test of its own.
FakeJniEnv::Item* FakeJniEnv::find(jobject handle) {
  auto* item = reinterpret_cast<Item*>(handle);
  return _known.count(item) ? item : nullptr;
}

const FakeJniEnv::Item* FakeJniEnv::find(jobject handle) const {
  auto* item = reinterpret_cast<const Item*>(handle);
  return _known.count(item) ? item : nullptr;
}

// An empty name stands for "none pending", so the class given must not be empty.
void FakeJniEnv::raise(const std::string& exceptionClass) {
  if (_pending.empty()) _pending = exceptionClass;
}

jstring FakeJniEnv::string(const std::string& modifiedUtf8) {
  Item item;
  item.kind = Kind::String;
  item.classPath = kStringClass;
  item.bytes = modifiedUtf8;
  return static_cast<jstring>(add(std::move(item)));
}

std::string FakeJniEnv::bytesOf(jstring s) const {
  const Item* item = find(s);
  return item && item->kind == Kind::String ? item->bytes : std::string();
}

jobject FakeJniEnv::boolean(bool value) {
  Item item;
  item.kind = Kind::Boolean;
  item.classPath = kBooleanClass;
  item.flag = value;
  return add(std::move(item));
}

bool FakeJniEnv::booleanOf(jobject b) const {
  const Item* item = find(b);
  return item && item->kind == Kind::Boolean && item->flag;
}

jobjectArray FakeJniEnv::objectArray(const std::string& elementClass, const std::vector<jobject>& elements) {
  Item item;
  item.kind = Kind::Array;
  // "java/lang/String" becomes "[Ljava/lang/String;", the JVM's name for an array of that class.
  item.classPath = "[L" + elementClass + ";";
  item.elements = elements;
  return static_cast<jobjectArray>(add(std::move(item)));
}

jobject FakeJniEnv::list(const std::vector<jobject>& elements) {
  Item item;
  item.kind = Kind::List;
  item.classPath = kListClass;
  item.elements = elements;
  return add(std::move(item));
}

std::vector<jobject> FakeJniEnv::elementsOf(jobject arrayOrList) const {
  const Item* item = find(arrayOrList);
  return item && (item->kind == Kind::Array || item->kind == Kind::List) ? item->elements : std::vector<jobject>();
}

// The kind stays Plain whatever the path, so an object made here as "java/util/ArrayList" does not
// answer "size".
jobject FakeJniEnv::object(const std::string& classPath) {
  Item item;
  item.classPath = classPath;
  return add(std::move(item));
}

// One handle per path, so that two lookups of a class compare equal in IsSameObject.
jclass FakeJniEnv::findClass(const std::string& classPath) {
  auto it = _classes.find(classPath);
  if (it != _classes.end()) return it->second;
  Item item;
  item.kind = Kind::Class;
  item.classPath = classPath;
  auto cls = static_cast<jclass>(add(std::move(item)));
  _classes.emplace(classPath, cls);
  return cls;
}

std::string FakeJniEnv::classPathOf(jobject object) const {
  const Item* item = find(object);
  return item ? item->classPath : std::string();
}

}  // namespace platform
