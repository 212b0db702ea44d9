/*
 * Maps the class names used for layout nodes to the builders that make them. The first call of
 * shared() creates the registry and fills it with the engine's kinds, so they are there before any
 * caller can look one up. Later add() and remove() calls change that same table.
 */
#include "engine/layout/BuilderRegistry.h"

#include "engine/layout/BitmapLabelBuilder.h"
#include "engine/layout/ButtonBuilder.h"
#include "engine/layout/ClipNodeBuilder.h"
#include "engine/layout/ColorLayerBuilder.h"
#include "engine/layout/ImageItemBuilder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MarkupLabelBuilder.h"
#include "engine/layout/MenuBuilder.h"
#include "engine/layout/NinePatchBuilder.h"
#include "engine/layout/ParticlesBuilder.h"
#include "engine/layout/ProgressFillBuilder.h"
#include "engine/layout/ScrollAreaBuilder.h"
#include "engine/layout/SpriteBuilder.h"
#include "engine/layout/TextLabelBuilder.h"

namespace engine {

BuilderRegistry& BuilderRegistry::shared() {
  // The static's initialiser runs once, even with several threads calling. It fills the registry
  // through the local pointer, as calling shared() from in here would re-enter an initialisation
  // still in progress.
  static BuilderRegistry* r = [] {
    auto* made = new BuilderRegistry();  // kept until exit
    made->addEngineKinds();
    return made;
  }();
  return *r;
}

void BuilderRegistry::add(const std::string& className, NodeBuilder* builder) {
  // A null builder unregisters the name, so find() need not tell an empty entry from a missing
  // one.
  if (!builder) {
    remove(className);
    return;
  }
  // Replaces the builder of a name already present, engine kinds included.
  _builders[className] = builder;
}

void BuilderRegistry::remove(const std::string& className) { _builders.erase(className); }

NodeBuilder* BuilderRegistry::find(const std::string& className) const {
  auto it = _builders.find(className);
  return it == _builders.end() ? nullptr : it->second.get();
}

// Returns copies of the names, so a caller may add or remove builders while going through them.
std::vector<std::string> BuilderRegistry::classNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : _builders) names.push_back(name);
  return names;
}

// Runs before shared() first returns, so a caller's add() under one of these names comes later and
// wins.
void BuilderRegistry::addEngineKinds() {
  add("Node", NodeBuilder::create());
  add("Layer", LayerBuilder::create());
  add("ColorLayer", ColorLayerBuilder::create());
  add("Sprite", SpriteBuilder::create());
  add("NinePatch", NinePatchBuilder::create());
  add("TextLabel", TextLabelBuilder::create());
  add("BitmapLabel", BitmapLabelBuilder::create());
  add("MarkupLabel", MarkupLabelBuilder::create());
  add("Menu", MenuBuilder::create());
  add("ImageItem", ImageItemBuilder::create());
  add("Button", ButtonBuilder::create());
  add("ScrollArea", ScrollAreaBuilder::create());
  add("Particles", ParticlesBuilder::create());
  add("ProgressFill", ProgressFillBuilder::create());
  add("ClipNode", ClipNodeBuilder::create());
}

}  // namespace engine
