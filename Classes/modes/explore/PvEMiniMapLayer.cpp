/*
 * Draws the current map's path and objects as small sprites and keeps them in step with the hero.
 * init loads the map, hides its own layers and puts a light sprite on the path tiles; display fits
 * the map into the layout's frame and, the first time, adds the object icons. updatePlayerLocation
 * then moves the marker and asks the PvEMap graph which lights to darken and which icons to drop.
 * The two sprite maps hold unretained pointers keyed by tile, so an entry is erased whenever its
 * sprite is removed. setMapId fills the bonus and drop panel independently of the drawing.
 */
#include "modes/explore/PvEMiniMapLayer.h"

#include <cmath>
#include <cstdlib>

#include "base/AssetNames.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/map/MapObjectGroup.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"
#include "runtime/GameManager.h"

namespace {

constexpr const char* kSheet = "Images/minimap.plist";
constexpr const char* kSheetImage = "Images/minimap.png";
constexpr int kIconZ = 9;
constexpr int kHeroZ = 10;
constexpr float kIconScale = 0.5f;
constexpr int kDropIcons = 4;
constexpr int kFullStars = 3;

// The icon frame of each object kind; other kinds get none.
const char* iconFrameOf(const std::string& name) {
  static const std::map<std::string, const char*> frames = {{"Start", "Start.png"},
                                                            {"End", "End.png"},
                                                            {"Item", "Item.png"},
                                                            {"TreasureBox1", "TreasureBox.png"},
                                                            {"TreasureBox2", "TreasureBox.png"},
                                                            {"RandomEvent", "RandomEvent.png"},
                                                            {"Monster", "Monster.png"},
                                                            {"Gold", "Gold.png"}};
  auto it = frames.find(name);
  return it == frames.end() ? nullptr : it->second;
}

// The two ranges adjoin, so ids from 400000 to 599999 pass. The 0 that fillDropIcons uses for a
// value that is not a number does not.
bool isEquipmentOrHero(int id) { return (id >= 400000 && id <= 499999) || (id >= 500000 && id <= 599999); }

}  // namespace

PvEMiniMapLayer::PvEMiniMapLayer() {
  _members.add("_iconHolder", &_iconHolder);
  _members.add("_bonusText", &_bonusText);
  _members.add("_bonusGotLabel", &_bonusGotLabel);
}

PvEMiniMapLayer* PvEMiniMapLayer::create() { return engine::makeAutoreleased<PvEMiniMapLayer>(); }

PvEMiniMapLayer* PvEMiniMapLayer::make() {
  return dynamic_cast<PvEMiniMapLayer*>(loadCCB(kLayout, "PvEMiniMapLayer", PvEMiniMapLayerBuilderLoader::loader()));
}

// Isometric projection: a column step goes right and down, a row step left and down, each by half
// a tile. With 64×32 tiles on a 10×10 map, tile (2, 3) lands at ((2+10−3)×32, (10−2+10−3)×16) =
// (288, 240).
engine::Point PvEMiniMapLayer::tileToMiniMap(const PvEMapLocation& tile, const engine::Size& tileSize,
                                             const engine::Size& mapSize) {
  return engine::Point((tile.x + mapSize.height - tile.y) * tileSize.width / 2,
                       (mapSize.width - tile.x + mapSize.height - tile.y) * tileSize.height / 2);
}

// Inverse of tileToMiniMap, cut toward zero for points between tiles. With the same sizes (288,
// 240) gives 4.5 − 7.5 + 5 = 2 and 5 + 10 − 4.5 − 7.5 = 3.
PvEMapLocation PvEMiniMapLayer::miniMapToTile(const engine::Point& p, const engine::Size& tileSize,
                                              const engine::Size& mapSize) {
  return PvEMapLocation(std::trunc(p.x / tileSize.width - p.y / tileSize.height + mapSize.width / 2),
                        std::trunc(mapSize.width / 2 + mapSize.height - p.x / tileSize.width - p.y / tileSize.height));
}

// Objects are placed in units of half a tile width across and a whole tile height up, while rows
// count down from the top, hence the flip. With 64×32 tiles and 10 rows, an object at (70, 40) is
// on column 2, row 10 − 1 − 1 = 8.
PvEMapLocation PvEMiniMapLayer::objectToTile(float x, float y, const engine::Size& tileSize,
                                             const engine::Size& mapSize) {
  return PvEMapLocation(std::trunc(x / (tileSize.width / 2)), mapSize.height - std::trunc(y / tileSize.height) - 1);
}

// The smaller ratio wins so that both sides fit: 200×100 into 100×80 gives min(0.8, 0.5) = 0.5. A
// path of one tile, or one in a straight horizontal or vertical line, has a side of 0 and keeps
// scale 1.
float PvEMiniMapLayer::scaleToFit(const engine::Size& rect, const engine::Size& frame) {
  if (rect.width <= 0 || rect.height <= 0) return 1;
  return std::min(frame.height / rect.height, frame.width / rect.width);
}

engine::Point PvEMiniMapLayer::positionOf(const PvEMapLocation& tile) const {
  return tileToMiniMap(tile, _tileMap->tileSize(), _tileMap->mapSize());
}

bool PvEMiniMapLayer::init() {
  if (!DialogLayer::init()) return false;
  GameManager* gm = GameManager::sharedGameManager();
  _tileMap = engine::TileMap::load(gm->getCurrentMapPath());
  if (!_tileMap) return true;  // the dialog shows no map; the loader has logged why
  // Without a graph, as on caves, updatePlayerLocation only moves the marker: no light darkens and
  // no icon is dropped.
  if (!GameManager::isCaveMap(gm->getCurrentMapId())) _graph = std::make_unique<PvEMap>(_tileMap.get());
  // This only stops the layers from being drawn; the tiles of "Path" are still read below.
  for (engine::TileLayer* layer : _tileMap->layers()) layer->setVisible(false);
  engine::Frames::shared().addSheet(kSheet);
  _batch = engine::SpriteBatch::create(kSheetImage);
  if (_batch) _tileMap->addChild(_batch);
  if (engine::TileLayer* path = _tileMap->layer("Path")) {
    for (int x = 0; x < path->columns(); ++x) {
      for (int y = 0; y < path->rows(); ++y) {
        if (path->gidAt(x, y) == 0) continue;
        PvEMapLocation tile(x, y);
        engine::Point at = positionOf(tile);
        if (engine::Sprite* light = engine::Sprite::createWithFrame("PathLight.png")) {
          light->setPosition(at);
          if (_batch) _batch->addChild(light);
          _pathSprites[tile] = light;
        }
        // Each tile counts as a point, so the rectangle spans tile positions and not whole tiles.
        // The first point starts it, since a union with the default rectangle could draw in the
        // origin.
        engine::Rect point(at, engine::Size(0, 0));
        _pathRect = _hasPathRect ? _pathRect.unionWith(point) : point;
        _hasPathRect = true;
      }
    }
  }
  const engine::Size full(_tileMap->tileSize().width * _tileMap->mapSize().width,
                          _tileMap->tileSize().height * _tileMap->mapSize().height);
  // Anchors the map at the middle of its path, so display can centre the path by placing the map
  // at the frame's centre. On a 640×320 map a path centred at (288, 240) gives the anchor (0.45,
  // 0.75).
  if (full.width > 0 && full.height > 0)
    _tileMap->setAnchor(engine::Point(_pathRect.midX() / full.width, _pathRect.midY() / full.height));
  _hero = loadCCB(kHeroLayout);
  if (_hero) {
    _hero->setAnchor(engine::Point(0.7f, 0));
    _tileMap->addChild(_hero.get(), kHeroZ, 0);
  }
  return true;
}

void PvEMiniMapLayer::display() {
  // The frame sits three levels down, with tag 1 at each. If a level is missing the map is left
  // out, but the dialog still opens.
  engine::Node* frame = childByTag(1);
  frame = frame ? frame->childByTag(1) : nullptr;
  frame = frame ? frame->childByTag(1) : nullptr;
  if (_tileMap && requireNode<engine::Node>(frame)) {
    const engine::Rect box = frame->boundingBox();
    const float scale = scaleToFit(_pathRect.size, box.size);
    _tileMap->setPosition(engine::Point(box.size.width / 2, box.size.height / 2));
    _tileMap->setScale(scale);
    // Later calls find the map already in the frame and only refit it, so the icons are not added
    // twice.
    if (!_tileMap->parent()) {
      frame->addChild(_tileMap.get());
      addObjectIcons(scale);
      if (_hero) _hero->setScale(1 / scale * kIconScale);
      // The icons exist only from here on, so the last known tile is applied again to drop the one
      // under the hero and those behind.
      updatePlayerLocation(_player);
    }
  }
  if (_hero)
    if (engine::Timelines* timelines = engine::Timelines::of(_hero.get())) timelines->run("Default Timeline");
  setVisible(true);
  DialogLayer::display();
}

void PvEMiniMapLayer::addObjectIcons(float mapScale) {
  engine::MapObjectGroup* objects = _tileMap->objectGroup("Objects");
  if (!objects || !_batch) return;
  for (const engine::MapProperties& object : objects->objects()) {
    const std::string name = object.getString("name");
    const char* frameName = iconFrameOf(name);
    if (!frameName) continue;
    PvEMapLocation tile =
        objectToTile(object.getFloat("x"), object.getFloat("y"), _tileMap->tileSize(), _tileMap->mapSize());
    engine::Sprite* icon = engine::Sprite::createWithFrame(frameName);
    if (!icon) continue;
    icon->setPosition(positionOf(tile));
    // Cancels the map's scale, leaving the icon at half its own size on screen: at map scale 0.25
    // it gets 2, and 2 × 0.25 = 0.5.
    icon->setScale(1 / mapScale * kIconScale);
    _batch->addChild(icon, kIconZ, 0);
    // Start and End stay whatever the hero does.
    if (name != "Start" && name != "End") {
      // With two objects on one tile the later icon replaces the earlier, which would otherwise
      // stay on the map with no entry to remove it by.
      removeObjectAt(tile);
      _objectSprites[tile] = icon;
    }
  }
}

// Sorts the path tiles by the graph. Tiles ahead keep light and icon, tiles behind lose only the
// icon, and tiles with no way to or from the hero turn dark but keep their icon. If A forks to B
// and C and the hero stands on B, A loses its icon and C darkens.
void PvEMiniMapLayer::updatePlayerLocation(const PvEMapLocation& tile) {
  _player = tile;
  if (_hero && _tileMap) _hero->setPosition(positionOf(tile));
  if (!_graph) return;
  for (const PvEMapLocation& p : _graph->getLocationsOnPathLayer()) {
    if (p == tile) {
      removeObjectAt(p);
      continue;
    }
    // Tested before the way back, so on a cycle, where a tile is both ahead and behind, it counts
    // as ahead and keeps its icon.
    if (_graph->canReach(tile, p)) continue;
    if (_graph->canReach(p, tile)) {
      removeObjectAt(p);  // behind the hero
      continue;
    }
    auto light = _pathSprites.find(p);
    if (light == _pathSprites.end()) continue;
    // Read before the removal, which may destroy the sprite. Erasing the entry also keeps a dark
    // tile from being replaced again on the next step.
    engine::Point at = light->second->position();
    light->second->removeFromParent(true);
    _pathSprites.erase(light);
    if (engine::Sprite* dark = engine::Sprite::createWithFrame("PathDark.png")) {
      dark->setPosition(at);
      if (_batch) _batch->addChild(dark);
    }
  }
}

// Does nothing for a tile without an entry, which includes the Start and End icons, as
// addObjectIcons does not record them.
void PvEMiniMapLayer::removeObjectAt(const PvEMapLocation& tile) {
  auto it = _objectSprites.find(tile);
  if (it == _objectSprites.end()) return;
  it->second->removeFromParent(true);
  _objectSprites.erase(it);
}

// Campaign maps show bonus and drops, grass maps only drops, challenge maps only the bonus; for
// other maps the drop panel is removed and the bonus left untouched. Ids below 1 are neither
// campaign nor grass.
void PvEMiniMapLayer::setMapId(int map) {
  _mapId = map;
  const bool campaign = map >= 1 && GameManager::isPveMap(map);
  const bool grass = map >= 1 && GameManager::isGrassMap(map);
  auto showBonus = [&] {
    setLabelText(_bonusText, localizedString("levelstar" + std::to_string(map)));
    if (requireNode<engine::Node>(_bonusGotLabel))
      _bonusGotLabel->setVisible(User::Self()->getLevelStars(map) >= kFullStars);
  };
  if (!campaign && !grass) {
    if (GameManager::isChallengeAreaMap(map)) showBonus();
    if (_iconHolder) _iconHolder->removeFromParent(true);
    // The holder may be gone once removed, and fillDropIcons must not reach it through a stale
    // pointer.
    _iconHolder = nullptr;
    return;
  }
  if (campaign)
    showBonus();
  else if (_bonusGotLabel && _bonusGotLabel->parent())
    _bonusGotLabel->parent()->setVisible(false);
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  // A map without a row gives an empty list, which removes all the drop slots.
  fillDropIcons(row ? row->dropIcons : std::vector<std::string>());
}

// Slots with tags 1 to 4 take drops 0 to 3; slots beyond the list are removed and drops beyond the
// fourth ignored. A number that finds an item shows that item's icon, name and frame; other values
// name an image file and a "show" text, without the frame.
void PvEMiniMapLayer::fillDropIcons(const std::vector<std::string>& drops) {
  if (!requireNode<engine::Node>(_iconHolder)) return;
  for (int i = 1; i <= kDropIcons; ++i) {
    engine::Node* icon = _iconHolder->childByTag(i);
    if (!icon) continue;
    if (static_cast<std::size_t>(i) > drops.size()) {
      icon->removeFromParent(true);
      continue;
    }
    const std::string& value = drops[static_cast<std::size_t>(i - 1)];
    engine::Node* frameNode = icon->childByTag(2);
    const int id = is_number(value) ? std::atoi(value.c_str()) : 0;
    const GenericItem* item = isEquipmentOrHero(id) ? GenericItem::getGenericItem(id) : nullptr;
    auto* sprite = dynamic_cast<engine::Sprite*>(icon);
    if (item) {
      if (sprite) sprite->setTexture(item->getIconTexture());
      setLabelText(icon->childByTag(1), item->getLocalizedName());
      if (frameNode) frameNode->setVisible(true);
    } else {
      std::string file = asset_names::fileName("", value, ".png", "mini-map drop icon");
      if (sprite && !file.empty()) sprite->setTexture(engine::Textures::shared().add(file));
      setLabelText(icon->childByTag(1), localizedString("show" + value));
      if (frameNode) frameNode->setVisible(false);
    }
  }
}

// Accepts a touch wherever it lands, so no button is needed to close the map.
bool PvEMiniMapLayer::onTouchBegan(engine::Touch*) { return true; }

void PvEMiniMapLayer::onTouchEnded(engine::Touch*) {
  engine::Retained<PvEMiniMapLayer> keep(this);  // removal may drop the last other reference
  hide();
  removeFromParent(true);
}

// Names addressed to another target are refused, so only this layer's own members are filled.
bool PvEMiniMapLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
