#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Logs, at error priority under the "assert" tag, a member or tagged node that a class needs from its layout and
// did not get: "FILE function:NAME line:N" of the caller.
void logBindingFailure(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                       int line = __builtin_LINE());

// The members a class binds from its layout, by name, each of one node kind. Binding sets the member to the node
// when it is of that kind, else to null with the failure logged; either way the name counts as handled. Members
// are not retained: they live as long as the node tree.
class LayoutMembers {
 public:
  LayoutMembers() = default;
  LayoutMembers(const LayoutMembers&) = delete;
  LayoutMembers& operator=(const LayoutMembers&) = delete;

  // An optional member may be missing from a layout without the layout being wrong.
  template <class T>
  void add(std::string name, T** slot, bool optional = false) {
    _entries.push_back({std::move(name),
                        [slot](engine::Node* node) { return (*slot = dynamic_cast<T*>(node)) != nullptr; },
                        [slot] { return *slot != nullptr; }, optional});
  }
  // True when the name is one of the table's; the location is the class's binding function, for the log.
  bool bind(const std::string& name, engine::Node* node, const char* file = __builtin_FILE(),
            const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) const;
  // The names of the members that are not optional and still null.
  std::vector<std::string> unbound() const;

 private:
  struct Entry {
    std::string name;
    std::function<bool(engine::Node*)> set;
    std::function<bool()> isSet;
    bool optional;
  };
  std::vector<Entry> _entries;
};

// Implemented by classes that bind members, so a check can ask each node of a read tree what it still lacks.
class HasLayoutMembers {
 public:
  virtual ~HasLayoutMembers() = default;
  virtual const LayoutMembers& layoutMembers() const = 0;
};

// The node reached from root by the tags in order, or null (logged as a binding failure of the caller) when a
// node of the path is missing.
engine::Node* nodeByTagPath(engine::Node* root, std::initializer_list<int> tags, const char* file = __builtin_FILE(),
                            const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());

// The node as a T, or null (logged as a binding failure of the caller) when it is missing or of another kind.
template <class T>
T* requireNode(engine::Node* node, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
               int line = __builtin_LINE()) {
  T* t = dynamic_cast<T*>(node);
  if (!t) logBindingFailure(file, function, line);
  return t;
}

// Sets the text of a label node; a missing node or one that shows no text is logged as a binding failure of the
// caller.
void setLabelText(engine::Node* node, const std::string& text, const char* file = __builtin_FILE(),
                  const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());
