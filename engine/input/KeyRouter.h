#pragma once

#include <memory>
#include <vector>

#include "engine/input/KeyHandler.h"

namespace engine {

// Delivers the back and menu keys to every registered handler in registration order. Handlers are not
// retained; one removed during a dispatch is not called after that. Main thread only.
class KeyRouter {
 public:
  static KeyRouter& shared();
  // Adding a handler twice keeps its first place.
  void add(KeyHandler* handler);
  void remove(KeyHandler* handler);
  bool contains(const KeyHandler* handler) const;
  void dispatch(Key key);

 private:
  struct Entry {
    KeyHandler* handler;
    bool alive = true;
  };
  KeyRouter() = default;
  std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine
