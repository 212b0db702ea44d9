#pragma once

#include "engine/base/Geometry.h"

typedef struct _cairo cairo_t;

namespace engine {

class TextPainter;
class TileLayer;
class TileMap;
struct Look;

// Tile maps drawn without their tilesets' images, which the engine does not keep: each tile a cell coloured by
// its gid (an orthogonal square, or an isometric diamond whose top corner lies at ((c - r + rows) x w/2,
// (columns + rows - c - r) x h/2) in the map's space, tile (0, 0) at the top). Over the map's own layers come
// the layers the game hid (an explore map's path layer), see-through, so the road shows; over all that the
// map's parent puts on it, each object of its object group "Objects" (the map keeps groups by name only) as a
// labelled dot on its tile, where the map is drawn large enough to read one.
class TilePainter {
 public:
  // The objects' dots and names.
  static const Rgb kMarkerColour;

  TilePainter(cairo_t* cr, TextPainter& text) : _cr(cr), _text(text) {}
  // A visible layer of a map, opaque.
  void paintLayer(const TileLayer* layer, const Look& look);
  // After the map's children: its hidden layers.
  void paintHidden(const TileMap* map, const Look& look);
  // After everything the map's parent draws over it: its objects' dots and names, so pieces never hide them.
  void paintObjects(const TileMap* map, const Look& look);
  // The centre of a tile in the map's space.
  static Point tileCentre(const TileMap* map, int column, int row);

 private:
  void paintCells(const TileMap* map, const TileLayer* layer, double fillAlpha, const Look& look);
  void cellPath(const TileMap* map, int column, int row);
  cairo_t* _cr;
  TextPainter& _text;
};

}  // namespace engine
