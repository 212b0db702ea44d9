/*
 * Indexes the map's contents by tile and remembers which nodes were used up. Instances are kept in
 * two maps, one for each lookup direction, while a dialog goes into both the dialog and the object
 * list. Consuming a node leaves its entry in place, so callers walking a tile's list have to ask
 * isConsumed.
 */
#include "modes/explore/ExploreMapRegistry.h"

#include <algorithm>
#include <stdexcept>

void ExploreMapRegistry::setInstance(const PvEMapLocation& tile, int instance) {
  _tileToInstance[tile] = instance;
  _instanceToTile[instance] = tile;
}

int ExploreMapRegistry::instanceAt(const PvEMapLocation& tile) const {
  auto it = _tileToInstance.find(tile);
  return it == _tileToInstance.end() ? -1 : it->second;
}

bool ExploreMapRegistry::tileOf(int instance, PvEMapLocation& tile) const {
  auto it = _instanceToTile.find(instance);
  if (it == _instanceToTile.end()) return false;
  tile = it->second;
  return true;
}

void ExploreMapRegistry::add(const PvEMapLocation& tile, std::string name, engine::Node* node) {
  _objects[tile].push_back({std::move(name), node});
}

// The name is copied into the dialog list first and moved only in the last use; the other way
// round would store an empty or unspecified name.
void ExploreMapRegistry::addDialog(const PvEMapLocation& tile, std::string name, int dialogId) {
  _dialogs[tile].emplace_back(name, dialogId);
  add(tile, std::move(name), nullptr);
}

ExploreMapRegistry::ObjectList ExploreMapRegistry::objectsAt(const PvEMapLocation& tile) const {
  auto it = _objects.find(tile);
  return it == _objects.end() ? ObjectList() : it->second;
}

bool ExploreMapRegistry::hasObjects(const PvEMapLocation& tile) const {
  auto it = _objects.find(tile);
  return it != _objects.end() && !it->second.empty();
}

int ExploreMapRegistry::dialogId(const std::string& name, const PvEMapLocation& tile) const {
  auto it = _dialogs.find(tile);
  if (it != _dialogs.end())
    for (const auto& [dialogName, id] : it->second)
      if (dialogName == name) return id;
  throw std::logic_error("cannot find dialog");
}

bool ExploreMapRegistry::isConsumed(const engine::Node* node) const {
  return node && std::find(_consumed.begin(), _consumed.end(), node) != _consumed.end();
}

// A null node is ignored, and a repeated call adds no second entry but hides the node again.
void ExploreMapRegistry::consume(engine::Node* node) {
  if (!node) return;
  if (!isConsumed(node)) _consumed.push_back(node);
  node->setVisible(false);
}
