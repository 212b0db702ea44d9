#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {

// The notification centre: named posts delivered at once to the observers of that name, in the order they
// began to observe. Main thread only; other threads hand their posts over through MainQueue.
class Notifier {
 public:
  using Handler = std::function<void(RefCounted* payload)>;

  static Notifier& shared();

  // Neither target nor sender is retained; a destroyed target is forgotten. With a sender, only posts
  // whose payload is that object arrive. Observing the same (target, name) again keeps the first.
  void observe(RefCounted* target, const std::string& name, Handler handler, RefCounted* sender = nullptr);
  void remove(RefCounted* target, const std::string& name);
  void removeAll(RefCounted* target);
  // Calls the observers of name as they stand when the post begins: one removed meanwhile and not yet
  // called is skipped, one added meanwhile waits for the next post. Each target is retained for its call.
  void post(const std::string& name, RefCounted* payload = nullptr);
  bool isObserving(RefCounted* target, const std::string& name) const;
  std::size_t observerCount(const std::string& name) const;

 private:
  struct Observer {
    RefCounted* key;  // identity only; never dereferenced
    WeakRef<RefCounted> target;
    std::string name;
    Handler handler;
    bool hasSender = false;
    WeakRef<RefCounted> sender;
    bool removed = false;
  };
  using ObserverPtr = std::shared_ptr<Observer>;

  Notifier() = default;
  void forgetDeadTargets();
  void drop(const std::function<bool(const Observer&)>& match);

  std::vector<ObserverPtr> _observers;
};

}  // namespace engine
