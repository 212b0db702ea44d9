#pragma once

#include <map>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutFileSet.h"
#include "engine/layout/LayoutReport.h"

namespace engine {

class Node;
class Timelines;

// Reads layout files into node trees: builds each node with its class's builder, binds members, selectors and
// custom properties, runs the node-loaded hooks, gives each document root its timelines and reads sub-layouts.
// Main thread only.
class LayoutReader {
 public:
  explicit LayoutReader(BuilderRegistry& registry = BuilderRegistry::shared()) : _registry(registry) {}

  // Reads path (".ccbi" appended when missing) through the search paths. The root, autoreleased, or null when
  // the file cannot be read (logged with the file and node path). owner: the target of "owner" bindings.
  Node* read(const std::string& path, RefCounted* owner = nullptr);
  // What the last read could not hand over.
  const LayoutReport& report() const { return _report; }

 private:
  struct Document {
    const LayoutFileSet::File* file = nullptr;
    Node* root = nullptr;
    Timelines* timelines = nullptr;
    std::map<std::string, Node*> ids;
  };

  Node* buildDocument(const LayoutFileSet::File& file);
  Node* buildNode(const NodeSpec& def, Document& doc);
  Node* buildInclude(const NodeSpec& def, Document& doc);
  // An id names the node for the document's timeline tracks and, kept with its names, for hosts and tests.
  void nameById(const NodeSpec& def, Node* node, Document& doc);
  void applyProps(const NodeSpec& def, NodeBuilder& builder, Node* node, const Document& doc);
  void offerCustom(const NodeSpec& def, Node* node, const Document& doc);
  void bindMember(const NodeSpec& def, Node* node, const Document& doc);
  void bindSelectors(const NodeSpec& def, NodeBuilder& builder, Node* node, const Document& doc);
  void fillTimelines(Document& doc);
  RefCounted* targetOf(BindTarget target, const Document& doc) const;
  void warn(const Document& doc, const std::string& nodePath, const std::string& text) const;

  BuilderRegistry& _registry;
  LayoutReport _report;
  RefCounted* _owner = nullptr;  // not retained: only during a read
};

}  // namespace engine
