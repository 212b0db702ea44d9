#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/base/Geometry.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/map/TileMap.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/TextLabel.h"
#include "modes/explore/PvEMap.h"
#include "modes/explore/PvEMapLocation.h"
#include "runtime/DialogLayer.h"

// The explore screen's mini map: the current map's path drawn small with icons for its objects and a hero
// marker, and a panel with the map's star bonus and drops. Walking greys out the branches that can no longer be
// reached and drops the icons behind the hero. A tap closes it.
class PvEMiniMapLayer : public DialogLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/MiniMap.ccbi";
  static constexpr const char* kHeroLayout = "CCBPublish/CCB/MiniMap_Hero.ccbi";

  static PvEMiniMapLayer* make();
  static PvEMiniMapLayer* create();
  PvEMiniMapLayer();
  // Loads the current map (a path graph unless it is a cave), draws its path and loads the hero marker.
  bool init() override;

  void setMapId(int map);
  void updatePlayerLocation(const PvEMapLocation& tile);
  void removeObjectAt(const PvEMapLocation& tile);
  // Fits the map into the frame, places the object icons the first time, then shows the dialog.
  void display() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // Conversions between tiles and positions on the drawn map (tile size in points, map size in tiles).
  static engine::Point tileToMiniMap(const PvEMapLocation& tile, const engine::Size& tileSize,
                                     const engine::Size& mapSize);
  static PvEMapLocation miniMapToTile(const engine::Point& p, const engine::Size& tileSize,
                                      const engine::Size& mapSize);
  static PvEMapLocation objectToTile(float x, float y, const engine::Size& tileSize, const engine::Size& mapSize);
  static float scaleToFit(const engine::Size& rect, const engine::Size& frame);

  engine::TileMap* tileMap() const { return _tileMap.get(); }
  PvEMap* pathGraph() const { return _graph.get(); }
  engine::Node* heroMarker() const { return _hero.get(); }
  // Path tiles still drawn light, and the object icons still shown, by tile.
  const std::map<PvEMapLocation, engine::Sprite*>& pathSprites() const { return _pathSprites; }
  const std::map<PvEMapLocation, engine::Sprite*>& objectSprites() const { return _objectSprites; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Point positionOf(const PvEMapLocation& tile) const;
  void addObjectIcons(float mapScale);
  void fillDropIcons(const std::vector<std::string>& drops);

  engine::Retained<engine::TileMap> _tileMap;
  std::unique_ptr<PvEMap> _graph;
  engine::SpriteBatch* _batch = nullptr;  // not retained: a child of the tile map
  engine::Retained<engine::Node> _hero;
  std::map<PvEMapLocation, engine::Sprite*> _pathSprites;    // not retained: children of the batch
  std::map<PvEMapLocation, engine::Sprite*> _objectSprites;  // likewise
  PvEMapLocation _player;
  int _mapId = 0;
  engine::Rect _pathRect;
  bool _hasPathRect = false;
  engine::Node* _iconHolder = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _bonusText = nullptr;
  engine::Node* _bonusGotLabel = nullptr;
  LayoutMembers _members;
};

class PvEMiniMapLayerBuilderLoader
    : public NodeLoader<PvEMiniMapLayerBuilderLoader, PvEMiniMapLayer, engine::LayerBuilder> {};
