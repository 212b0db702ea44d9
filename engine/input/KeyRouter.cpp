/*
 * Keeps key handlers in registration order and calls them from a copy of the list. The copy shares
 * its entries with the list, so the alive flag cleared by remove() also reaches a dispatch already
 * running.
 */
#include "engine/input/KeyRouter.h"

#include <algorithm>

namespace engine {

KeyRouter& KeyRouter::shared() {
  static KeyRouter* r = new KeyRouter();
  return *r;
}

void KeyRouter::add(KeyHandler* handler) {
  if (!handler || contains(handler)) return;
  _entries.push_back(std::make_shared<Entry>(Entry{handler}));
}

void KeyRouter::remove(KeyHandler* handler) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [handler](const auto& e) { return e->handler == handler; });
  if (it == _entries.end()) return;
  (*it)->alive = false;
  _entries.erase(it);
}

bool KeyRouter::contains(const KeyHandler* handler) const {
  return std::any_of(_entries.begin(), _entries.end(), [handler](const auto& e) { return e->handler == handler; });
}

void KeyRouter::dispatch(Key key) {
  // Handlers may add or remove others while being called; one added now waits for the next key.
  auto snapshot = _entries;
  for (const auto& e : snapshot) {
    if (!e->alive) continue;
    if (key == Key::Back)
      e->handler->onBackKey();
    else
      e->handler->onMenuKey();
  }
}

}  // namespace engine
