/*
 * Builds an autoreleased object group, moving the name and objects in without copying.
 */
#include "engine/map/MapObjectGroup.h"

namespace engine {

MapObjectGroup* MapObjectGroup::create(std::string name, std::vector<MapProperties> objects) {
  auto* group = new MapObjectGroup(std::move(name), std::move(objects));
  group->autorelease();
  return group;
}

}  // namespace engine
