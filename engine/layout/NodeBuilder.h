#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/layout/LayoutValues.h"

namespace engine {

class Node;

// Makes the nodes of one class named in layout files and applies their properties. A kind's builder registers its
// properties in a table; a game class's builder derives from the kind it extends and returns the class's create().
class NodeBuilder : public RefCounted {
 public:
  enum class Applied { Yes, Unknown, WrongType };
  // self: the builder applying, so table entries reach overridden hooks.
  using Applier = std::function<void(NodeBuilder& self, Node* node, const std::string& name, const Json::Value& v)>;

  // The plain "Node" kind.
  static NodeBuilder* create() { return make<NodeBuilder>(); }
  // A new builder of class B, autoreleased: the factory of every builder class.
  template <class B>
  static B* make() {
    B* b = new B();
    b->autorelease();
    return b;
  }
  NodeBuilder() = default;

  virtual Node* createNode();
  // The fields every node carries (tag, position, size, ...); only those present.
  virtual void applyFields(Node* node, const NodeFields& fields);
  // One `props` entry, checked against this kind's table.
  virtual Applied applyProperty(Node* node, const std::string& name, const Json::Value& value);
  // Label texts and button titles pass here, so a derived builder can change them, then call the base.
  virtual void applyText(Node* node, const std::string& name, const std::string& text);
  // Label and title fonts, likewise.
  virtual void applyFontName(Node* node, const std::string& name, const std::string& font);
  // Adds a child read from the file (a scroll area puts it into its container).
  virtual void addChild(Node* parent, Node* child);
  // Selector hooks of the item and button kinds; false when this kind takes no such handler.
  virtual bool bindTap(Node* node, RefCounted* target, ActionBinder::TapHandler handler);
  virtual bool bindEvents(Node* node, RefCounted* target, ActionBinder::ButtonHandler handler, int mask);

  // The rule of a property this kind knows, or null.
  const ValueRule* propertyRule(const std::string& name) const;
  // What applyProperty would make of the value by this kind's table, without a node.
  Applied checkProperty(const std::string& name, const Json::Value& value) const;
  // The message for a property that did not apply ("" for Yes).
  std::string problemText(Applied result, const std::string& className, const std::string& name) const;

 protected:
  void addProperty(const std::string& name, ValueRule rule, Applier fn);
  // A string property passed to applyText, or to applyFontName.
  void addTextProperty(const std::string& name);
  void addFontProperty(const std::string& name);
  // An entry for nodes of class T; other nodes (a builder made the wrong class) are left alone.
  template <class T>
  void addPropertyOf(const std::string& name, ValueRule rule, std::function<void(T*, const Json::Value&)> fn) {
    addProperty(name, std::move(rule), [fn](NodeBuilder&, Node* node, const std::string&, const Json::Value& v) {
      if (T* t = dynamic_cast<T*>(node)) fn(t, v);
    });
  }

 private:
  struct Property {
    ValueRule rule;
    Applier apply;
  };
  std::map<std::string, Property> _properties;
};

}  // namespace engine
