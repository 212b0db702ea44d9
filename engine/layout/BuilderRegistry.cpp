#include "engine/layout/BuilderRegistry.h"

#include "engine/layout/ColorLayerBuilder.h"
#include "engine/layout/LayerBuilder.h"

namespace engine {

BuilderRegistry& BuilderRegistry::shared() {
  static BuilderRegistry* r = [] {
    auto* made = new BuilderRegistry();  // kept until exit
    made->addEngineKinds();
    return made;
  }();
  return *r;
}

void BuilderRegistry::add(const std::string& className, NodeBuilder* builder) {
  if (!builder) {
    remove(className);
    return;
  }
  _builders[className] = builder;
}

void BuilderRegistry::remove(const std::string& className) { _builders.erase(className); }

NodeBuilder* BuilderRegistry::find(const std::string& className) const {
  auto it = _builders.find(className);
  return it == _builders.end() ? nullptr : it->second.get();
}

std::vector<std::string> BuilderRegistry::classNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : _builders) names.push_back(name);
  return names;
}

void BuilderRegistry::addEngineKinds() {
  add("Node", NodeBuilder::create());
  add("Layer", LayerBuilder::create());
  add("ColorLayer", ColorLayerBuilder::create());
}

}  // namespace engine
