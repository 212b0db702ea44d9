#pragma once

namespace engine {

enum class Key { Back, Menu };

// Something the key router tells about the device's back and menu keys. Leaves the router when destroyed.
class KeyHandler {
 public:
  KeyHandler() = default;
  KeyHandler(const KeyHandler&) = delete;
  KeyHandler& operator=(const KeyHandler&) = delete;
  virtual ~KeyHandler();

  virtual void onBackKey() {}
  virtual void onMenuKey() {}
};

}  // namespace engine
