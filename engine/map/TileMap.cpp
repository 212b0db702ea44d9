/*
 * Turns a TMX file into a map node. load reads the text under a size cap, has TmxReader check it
 * into plain contents, and passes those to build, which moves them into child layers, tile
 * properties and object groups. The lookups then scan or search what build stored.
 */
#include "engine/map/TileMap.h"

#include "engine/base/Log.h"
#include "engine/map/TmxReader.h"
#include "engine/services/Files.h"

namespace engine {

TileMap* TileMap::load(const std::string& path) {
  std::string text;
  if (!Files::shared().readText(path, text, kMaxFileBytes)) {
    Log::logf(LogLevel::Error, "engine", "tile map %s: cannot be read", path.c_str());
    return nullptr;
  }
  TmxContents contents;
  std::string error;
  if (!TmxReader::read(text, kMaxTiles, contents, error)) {
    Log::logf(LogLevel::Error, "engine", "tile map %s: %s", path.c_str(), error.c_str());
    return nullptr;
  }
  auto* map = makeAutoreleased<TileMap>();
  if (!map || !map->build(std::move(contents))) return nullptr;
  return map;
}

bool TileMap::build(TmxContents contents) {
  _orientation = contents.orientation;
  _columns = contents.columns;
  _rows = contents.rows;
  _tileWidth = contents.tileWidth;
  _tileHeight = contents.tileHeight;
  // 20 × 10 tiles of 32 × 32 pixels give 640 × 320; both orientations use this product.
  const Size full(static_cast<float>(_columns) * static_cast<float>(_tileWidth),
                  static_cast<float>(_rows) * static_cast<float>(_tileHeight));
  setContentSize(full);
  _tileProperties = std::move(contents.tileProperties);
  for (TmxContents::Layer& read : contents.layers) {
    TileLayer* layer = TileLayer::create(std::move(read.name), _columns, _rows, std::move(read.gids));
    if (!layer) return false;
    layer->setContentSize(full);
    layer->setVisible(read.visible);
    // The child list keeps the layer alive, since _layers holds plain pointers.
    addChild(layer);
    _layers.push_back(layer);
  }
  for (TmxContents::Group& group : contents.groups)
    _groups.emplace_back(MapObjectGroup::create(std::move(group.name), std::move(group.objects)));
  return true;
}

TileLayer* TileMap::layer(const std::string& name) const {
  for (TileLayer* layer : _layers)
    if (layer->name() == name) return layer;
  return nullptr;
}

const MapProperties& TileMap::tileProperties(std::uint32_t gid) const {
  // A static empty object gives a miss something to refer to after the call returns.
  static const MapProperties kNone;
  // Keys are stored without flip bits, so a flipped tile's raw gid must be masked to match.
  auto it = _tileProperties.find(gid & ~TileLayer::kFlipBits);
  return it == _tileProperties.end() ? kNone : it->second;
}

MapObjectGroup* TileMap::objectGroup(const std::string& name) const {
  for (const auto& group : _groups)
    if (group->name() == name) return group.get();
  return nullptr;
}

}  // namespace engine
