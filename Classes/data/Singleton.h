#pragma once

// One lazily created instance of T for the whole process; never destroyed. Main thread only.
template <class T>
class Singleton {
 public:
  static T* getSingleton() {
    if (!SingletonInstance) SingletonInstance = new T();
    return SingletonInstance;
  }

 protected:
  inline static T* SingletonInstance = nullptr;
};
