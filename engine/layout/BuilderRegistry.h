#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/layout/NodeBuilder.h"

namespace engine {

// Maps the class names written in layout files to their builders (retained). Main thread only.
class BuilderRegistry {
 public:
  // The process-wide library, pre-filled with the engine's kinds.
  static BuilderRegistry& shared();
  // An empty library (tests, tools).
  BuilderRegistry() = default;

  // Retains the builder; replaces what the name had.
  void add(const std::string& className, NodeBuilder* builder);
  void remove(const std::string& className);
  NodeBuilder* find(const std::string& className) const;
  std::vector<std::string> classNames() const;
  // Adds the builders of the engine's own kinds ("Node", "Layer", "Sprite", ...).
  void addEngineKinds();

 private:
  std::map<std::string, Retained<NodeBuilder>> _builders;
};

}  // namespace engine
