#pragma once

#include <string>

#include "engine/layout/CustomValue.h"

namespace engine {

class Node;
class RefCounted;

// Implemented by classes that take members and custom properties from a layout file.
class MemberBinder {
 public:
  virtual ~MemberBinder() = default;
  // target: the object the file names (document root or owner); a class claims only names of its own when it is
  // the target. True when handled, also when the node is of the wrong kind and the member is left null.
  virtual bool bindMember(RefCounted* target, const std::string& name, Node* node) {
    (void)target, (void)name, (void)node;
    return false;
  }
  // A custom property of the node itself (target is that node). True when handled.
  virtual bool bindCustom(RefCounted* target, const std::string& name, const CustomValue& value) {
    (void)target, (void)name, (void)value;
    return false;
  }
};

}  // namespace engine
