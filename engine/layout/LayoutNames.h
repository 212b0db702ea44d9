#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// The names a layout file gave a node: its id, the member it was bound to and the selectors of its tap and
// events. Kept on the node, so a host or a test can find "the log-in button" by the names the layout uses.
class LayoutNames : public Component {
 public:
  static constexpr const char* kComponentName = "layout.names";

  // Null when the layout named nothing on this node.
  static LayoutNames* of(const Node* node);
  // The node's record, made when it has none.
  static LayoutNames* attach(Node* node);
  // The topmost visible node under root (itself included) that a layout gave the name, in drawing order (z,
  // then insertion, parents below their children); null when none shows.
  static Node* findShown(Node* root, const std::string& name);

  const std::string& id() const { return _id; }
  const std::string& member() const { return _member; }
  const std::vector<std::string>& selectors() const { return _selectors; }
  // The id, the member name or one of the selectors.
  bool matches(const std::string& name) const;

  void setId(const std::string& id) { _id = id; }
  void setMember(const std::string& name) { _member = name; }
  void addSelector(const std::string& name);

 private:
  LayoutNames() : Component(kComponentName) {}
  std::string _id;
  std::string _member;
  std::vector<std::string> _selectors;
};

}  // namespace engine
