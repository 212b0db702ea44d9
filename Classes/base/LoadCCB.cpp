/*
 * Reads layouts with the shared builder registry, using a new reader for each call. The overload
 * with a loader first replaces the builder under one name, and later loads through the registry
 * see that change too.
 */
#include "base/LoadCCB.h"

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutReader.h"

engine::Node* loadCCB(const std::string& path) {
  engine::LayoutReader reader(engine::BuilderRegistry::shared());
  return reader.read(path);
}

engine::Node* loadCCB(const std::string& path, const std::string& name, engine::NodeBuilder* loader) {
  engine::Retained<engine::NodeBuilder> keep(loader);  // it may be the one registered under the name
  engine::BuilderRegistry& registry = engine::BuilderRegistry::shared();
  registry.remove(name);
  registry.add(name, loader);
  return loadCCB(path);
}
