/*
 * Keeps a layer's gids in one flat array whose size create checks against the grid, so gidAt needs
 * only a bounds check.
 */
#include "engine/map/TileLayer.h"

namespace engine {

TileLayer* TileLayer::create(std::string name, int columns, int rows, std::vector<std::uint32_t> gids) {
  if (columns < 0 || rows < 0 || gids.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
    return nullptr;
  auto* layer = makeAutoreleased<TileLayer>();
  if (!layer) return nullptr;
  layer->_name = std::move(name);
  layer->_columns = columns;
  layer->_rows = rows;
  layer->_gids = std::move(gids);
  return layer;
}

std::uint32_t TileLayer::gidAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= _columns || row >= _rows) return 0;
  // Rows lie end to end: with 10 columns, column 3 of row 2 is entry 23.
  return _gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column)] &
         ~kFlipBits;
}

}  // namespace engine
