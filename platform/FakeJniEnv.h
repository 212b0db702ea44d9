#pragma once

#include <jni.h>

#include <cstdarg>
#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

// Just enough of a JNI environment for the exports and the Java side's stand-ins: strings (held as modified
// UTF-8 bytes), booleans ("java/lang/Boolean" answering "booleanValue"), object arrays, lists (answering
// "size" and "get" as a java.util.List does), plain objects of a class, and natives registered through it.
// Everything made lives until the environment goes, as local references live until their native call
// returns. A misused call (an unknown method, an index out of range, a foreign handle) leaves an exception
// pending and answers zero or null, never a crash. One thread's environment, as a JNIEnv is: not thread-safe.
class FakeJniEnv {
 public:
  static constexpr const char* kListClass = "java/util/ArrayList";
  static constexpr const char* kBooleanClass = "java/lang/Boolean";
  static constexpr const char* kStringClass = "java/lang/String";

  FakeJniEnv();
  FakeJniEnv(const FakeJniEnv&) = delete;
  FakeJniEnv& operator=(const FakeJniEnv&) = delete;
  JNIEnv* env() { return &_env; }

  // A Java string whose bytes are exactly these (already modified UTF-8).
  jstring string(const std::string& modifiedUtf8);
  // Empty for null or a handle that is no string of this environment.
  std::string bytesOf(jstring s) const;
  jobject boolean(bool value);
  // False for anything but a boolean of this environment.
  bool booleanOf(jobject b) const;
  jobjectArray objectArray(const std::string& elementClass, const std::vector<jobject>& elements);
  jobject list(const std::vector<jobject>& elements);
  // The elements of an array or a list of this environment; empty for anything else.
  std::vector<jobject> elementsOf(jobject arrayOrList) const;
  jobject object(const std::string& classPath);
  jclass findClass(const std::string& classPath);
  // Empty for null or a foreign handle.
  std::string classPathOf(jobject object) const;

  int outstandingChars() const { return _outstanding; }
  // The class of the pending exception, empty when none.
  const std::string& pendingException() const { return _pending; }

 private:
  enum class Kind { Plain, String, Boolean, Array, List, Class };
  struct Item {
    Kind kind = Kind::Plain;
    std::string classPath;  // of a class item: the class it names
    std::string bytes;
    bool flag = false;
    std::vector<jobject> elements;
  };
  struct Method;
  static const Method kMethods[];
  static FakeJniEnv& self(JNIEnv* env);
  static jvalue invoke(JNIEnv* env, jobject object, jmethodID id, char result, va_list* vargs, const jvalue* args);
  // The three ways of calling a method, by result kind ('I', 'L', 'Z').
  template <char R>
  static auto JNICALL call(JNIEnv* env, jobject object, jmethodID id, ...);
  template <char R>
  static auto JNICALL callV(JNIEnv* env, jobject object, jmethodID id, va_list args);
  template <char R>
  static auto JNICALL callA(JNIEnv* env, jobject object, jmethodID id, const jvalue* args);
  void fillTable();
  jobject add(Item item);
  Item* find(jobject handle);
  const Item* find(jobject handle) const;
  // Leaves an exception of that class pending; the first one stays until cleared.
  void raise(const std::string& exceptionClass);

  JNINativeInterface_ _table{};
  JNIEnv _env{};
  std::deque<Item> _items;
  std::unordered_set<const Item*> _known;
  std::map<std::string, jclass> _classes;
  std::string _pending;
  int _outstanding = 0;
};

}  // namespace platform
