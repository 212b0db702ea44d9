#pragma once

#include <vector>

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/NodeBuilder.h"

// The loaders of the game's layout-loaded classes, as start-up registers them and as the factories that pass
// their loader per call hand them over.
namespace game_loaders {

// Makes a new loader, autoreleased.
using Factory = engine::NodeBuilder* (*)();

struct Registration {
  const char* className;  // as layout files write it
  Factory loader;
};

// The start-up registrations, in order: the replacements of the engine's TrueType label, bitmap-font label and
// control button, the rich-text label, then the game's classes.
const std::vector<Registration>& startupRegistrations();
// Makes them in order (the engine loaders replaced are unregistered first).
// Also hands the scene catalog to the game manager, so every screen these loaders build can be switched to.
void registerStartupLoaders(engine::BuilderRegistry& registry = engine::BuilderRegistry::shared());

// A layout whose factory reads it with a loader passed per call.
struct PerCallLayout {
  const char* file;
  const char* className;  // the name passed with the loader
  Factory loader;
};
// One line per such factory, so a check that reads every layout can register what the factory would.
const std::vector<PerCallLayout>& perCallLayouts();

}  // namespace game_loaders
