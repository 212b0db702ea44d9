/*
 * Keeps a table from property name to value rule and applier, filled through the add functions.
 * applyProperty() looks a name up, checks the value against its rule and only then runs the
 * applier, handing it the builder so that text and font entries reach the virtual hooks. In this
 * base the text, font and selector hooks do nothing or return false.
 */
#include "engine/layout/NodeBuilder.h"

#include "engine/scene/Node.h"

namespace engine {

Node* NodeBuilder::createNode() { return Node::create(); }

// Each test asks whether the field is present, not what it holds, so a tag of 0 or a visible of
// false is still applied, and an absent field leaves the node as it was.
void NodeBuilder::applyFields(Node* node, const NodeFields& f) {
  if (f.tag) node->setTag(*f.tag);
  if (f.z) node->setZ(*f.z);
  if (f.size) node->setContentSize(*f.size);
  if (f.ignoreAnchor) node->setIgnoresAnchorForPosition(*f.ignoreAnchor);
  if (f.anchor) node->setAnchor(*f.anchor);
  if (f.position) node->setPosition(*f.position);
  if (f.scale) {
    node->setScaleX(f.scale->x);
    node->setScaleY(f.scale->y);
  }
  if (f.rotation) node->setRotation(*f.rotation);
  if (f.visible) node->setVisible(*f.visible);
  if (f.color) node->setColor(*f.color);
  if (f.opacity) node->setOpacity(*f.opacity);
}

NodeBuilder::Applied NodeBuilder::applyProperty(Node* node, const std::string& name, const Json::Value& value) {
  Applied result = checkProperty(name, value);
  // Yes means the applier ran, not that the node changed: entries made by addPropertyOf() skip a
  // node of another class. at() can't throw here, because the check has just found the name.
  if (result == Applied::Yes) _properties.at(name).apply(*this, node, name, value);
  return result;
}

NodeBuilder::Applied NodeBuilder::checkProperty(const std::string& name, const Json::Value& value) const {
  auto it = _properties.find(name);
  if (it == _properties.end()) return Applied::Unknown;
  return LayoutValues::matches(it->second.rule, value) ? Applied::Yes : Applied::WrongType;
}

std::string NodeBuilder::problemText(Applied result, const std::string& className, const std::string& name) const {
  const ValueRule* rule = propertyRule(name);
  // WrongType without a rule, which an overriding applyProperty() could return for a name outside
  // this table, is worded as unknown; this also keeps rule from being null below.
  if (result == Applied::Unknown || (result == Applied::WrongType && !rule))
    return "\"" + className + "\" has no property \"" + name + "\"; ignored";
  if (result == Applied::WrongType)
    return "property \"" + name + "\" must be " + LayoutValues::describe(*rule) + "; ignored";
  return "";
}

void NodeBuilder::applyText(Node*, const std::string&, const std::string&) {}

void NodeBuilder::applyFontName(Node*, const std::string&, const std::string&) {}

void NodeBuilder::addChild(Node* parent, Node* child) { parent->addChild(child); }

bool NodeBuilder::bindTap(Node*, RefCounted*, ActionBinder::TapHandler) { return false; }

bool NodeBuilder::bindEvents(Node*, RefCounted*, ActionBinder::ButtonHandler, int) { return false; }

const ValueRule* NodeBuilder::propertyRule(const std::string& name) const {
  auto it = _properties.find(name);
  return it == _properties.end() ? nullptr : &it->second.rule;
}

void NodeBuilder::addProperty(const std::string& name, ValueRule rule, Applier fn) {
  // Registering a name again replaces the entry, so a derived constructor, which runs after its
  // base's, can redefine a property.
  _properties[name] = Property{std::move(rule), std::move(fn)};
}

void NodeBuilder::addTextProperty(const std::string& name) {
  addProperty(name, {ValueKind::String, {}},
              [](NodeBuilder& self, Node* node, const std::string& n, const Json::Value& v) {
                self.applyText(node, n, v.asString());
              });
}

void NodeBuilder::addFontProperty(const std::string& name) {
  addProperty(name, {ValueKind::String, {}},
              [](NodeBuilder& self, Node* node, const std::string& n, const Json::Value& v) {
                self.applyFontName(node, n, v.asString());
              });
}

}  // namespace engine
