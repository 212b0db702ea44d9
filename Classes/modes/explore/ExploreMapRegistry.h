#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "modes/explore/PvEMapLocation.h"

// What an explore map holds by tile: the instance ids of the tiles that have one, the objects placed when
// the screen was built (in object-group order; used-up ones stay, hidden) and the story dialogs.
class ExploreMapRegistry {
 public:
  // One object placed on a tile; the node is null for markers and dialogs that have no layout.
  struct MapObject {
    std::string name;
    engine::Retained<engine::Node> node;
  };
  using ObjectList = std::vector<MapObject>;

  // A later instance on a tile replaces the earlier one.
  void setInstance(const PvEMapLocation& tile, int instance);
  // -1 when the tile has none.
  int instanceAt(const PvEMapLocation& tile) const;
  // False when no tile carries the instance.
  bool tileOf(int instance, PvEMapLocation& tile) const;

  void add(const PvEMapLocation& tile, std::string name, engine::Node* node);
  void addDialog(const PvEMapLocation& tile, std::string name, int dialogId);
  // A copy of the tile's list.
  ObjectList objectsAt(const PvEMapLocation& tile) const;
  bool hasObjects(const PvEMapLocation& tile) const;
  // The dialog id of the tile's first dialog of that name; throws std::logic_error "cannot find dialog".
  int dialogId(const std::string& name, const PvEMapLocation& tile) const;
  const std::map<PvEMapLocation, ObjectList>& objects() const { return _objects; }

  bool isConsumed(const engine::Node* node) const;
  // Hides the node and counts it as used up.
  void consume(engine::Node* node);

 private:
  std::map<PvEMapLocation, ObjectList> _objects;
  std::map<PvEMapLocation, std::vector<std::pair<std::string, int>>> _dialogs;
  std::map<PvEMapLocation, int> _tileToInstance;
  std::map<int, PvEMapLocation> _instanceToTile;
  std::vector<engine::Node*> _consumed;  // not retained: the object lists hold them
};
