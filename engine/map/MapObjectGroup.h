#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/map/MapProperties.h"

namespace engine {

// An object group of a tile map: its objects in file order, each the fields "name", "type", "x", "y",
// "width", "height" and its custom properties, y already turned into the engine's object coordinates.
class MapObjectGroup : public RefCounted {
 public:
  static MapObjectGroup* create(std::string name, std::vector<MapProperties> objects);
  const std::string& name() const { return _name; }
  const std::vector<MapProperties>& objects() const { return _objects; }

 private:
  MapObjectGroup(std::string name, std::vector<MapProperties> objects)
      : _name(std::move(name)), _objects(std::move(objects)) {}
  std::string _name;
  std::vector<MapProperties> _objects;
};

}  // namespace engine
