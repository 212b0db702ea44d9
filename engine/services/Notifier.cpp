/*
 * Keeps one ordered list of observers and calls the matching ones synchronously from post().
 * Handlers may observe, remove or post again while a post is running, because delivery walks a
 * snapshot and removal marks each entry as well as erasing it. Targets and senders are held
 * weakly, and entries of dead targets are swept out at the next observe().
 */
#include "engine/services/Notifier.h"

#include <algorithm>

namespace engine {

Notifier& Notifier::shared() {
  static Notifier* notifier = new Notifier();  // kept until exit: workers may still read it while statics go
  return *notifier;
}

void Notifier::observe(RefCounted* target, const std::string& name, Handler handler, RefCounted* sender) {
  if (!target || !handler) return;
  // Also clears an entry whose dead target's address has been reused by the new one.
  forgetDeadTargets();
  if (isObserving(target, name)) return;
  auto o = std::make_shared<Observer>();
  o->key = target;
  o->target = WeakRef<RefCounted>(target);
  o->name = name;
  o->handler = std::move(handler);
  // Kept apart from the weak reference, since a destroyed sender reads as null and would otherwise
  // look like no filter at all.
  o->hasSender = sender != nullptr;
  o->sender = WeakRef<RefCounted>(sender);
  _observers.push_back(std::move(o));
}

void Notifier::remove(RefCounted* target, const std::string& name) {
  drop([&](const Observer& o) { return o.key == target && o.name == name; });
}

void Notifier::removeAll(RefCounted* target) {
  drop([&](const Observer& o) { return o.key == target; });
}

void Notifier::post(const std::string& name, RefCounted* payload) {
  // Shared ownership keeps an observer alive, and its removed flag readable, after a handler drops
  // it from the list.
  std::vector<ObserverPtr> snapshot;
  for (auto& o : _observers)
    if (o->name == name) snapshot.push_back(o);
  for (auto& o : snapshot) {
    if (o->removed) continue;
    Retained<RefCounted> target = o->target.get();
    if (!target) continue;  // destroyed; forgotten at the next change
    // The null test comes first, or a destroyed sender would match a post without payload.
    if (o->hasSender && (!payload || o->sender.get() != payload)) continue;
    Handler handler = o->handler;  // the observer may be removed during its own call
    handler(payload);
  }
}

bool Notifier::isObserving(RefCounted* target, const std::string& name) const {
  return std::any_of(_observers.begin(), _observers.end(),
                     [&](const ObserverPtr& o) { return o->key == target && o->name == name && o->target.get(); });
}

std::size_t Notifier::observerCount(const std::string& name) const {
  return static_cast<std::size_t>(std::count_if(
      _observers.begin(), _observers.end(), [&](const ObserverPtr& o) { return o->name == name && o->target.get(); }));
}

void Notifier::forgetDeadTargets() {
  drop([](const Observer& o) { return !o.target.get(); });
}

void Notifier::drop(const std::function<bool(const Observer&)>& match) {
  // Stable, because the order of the survivors is the order of delivery.
  auto gone =
      std::stable_partition(_observers.begin(), _observers.end(), [&](const ObserverPtr& o) { return !match(*o); });
  // A post in progress may hold the same entry in its snapshot, and this flag is what makes it
  // skip it.
  for (auto it = gone; it != _observers.end(); ++it) (*it)->removed = true;
  _observers.erase(gone, _observers.end());
}

}  // namespace engine
