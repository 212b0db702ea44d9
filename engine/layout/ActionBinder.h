#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;
class RefCounted;

// Implemented by classes that take menu-item, button and timeline actions from a layout file by name.
class ActionBinder {
 public:
  // sender: the tapped item.
  using TapHandler = std::function<void(Node* sender)>;
  // sender: the button; events: the event bits that fired.
  using ButtonHandler = std::function<void(Node* sender, int events)>;
  using CallHandler = std::function<void()>;

  virtual ~ActionBinder() = default;
  // Each gives a handler, or an empty one when the name is not the target's (target: document root or owner).
  virtual TapHandler bindTap(RefCounted* target, const std::string& name) {
    (void)target, (void)name;
    return {};
  }
  virtual ButtonHandler bindButton(RefCounted* target, const std::string& name) {
    (void)target, (void)name;
    return {};
  }
  virtual CallHandler bindTimelineCall(RefCounted* target, const std::string& name) {
    (void)target, (void)name;
    return {};
  }
};

}  // namespace engine
