#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/TextPainter.h"
#include "engine/render/TilePainter.h"

typedef struct _cairo cairo_t;

namespace engine {

class Node;
class Texture;
class TileMap;
class SpriteFrame;

// What a node inherits for drawing: the opacity (0-1) and colour cascaded from its ancestors, its own included;
// how many missing pictures' boxes lie under it in its own line of ancestors; and the name a box of its that
// nothing names carries (the piece of a map it belongs to), or null.
struct Look {
  double opacity = 1;
  Rgb colour;
  int missingDepth = 0;
  const char* pieceName = nullptr;
};

// Draws one node's own content in its node space (y up, its content size), from its readable values only:
// colour layers filled, sprites from their frame's pixels (tinted by the colour), labels, button backgrounds and
// titles, nine-patches with pixels as framed boxes, progress fills at their share, text fields with their text,
// tile layers as cells. A picture that is missing (MissingPictures) draws as a filled, framed box of the node's
// size in the one colour kept for that, carrying the name it asked for; a button's or item's with no size as a
// box of a small button's size at its place. Kinds that only hold children draw nothing.
class KindPainter {
 public:
  // The missing pictures' colour: the box's fill (lighter for each missing box under it), frame and name.
  static const Rgb kMissingFill;
  static const Rgb kMissingFrame;
  static const Rgb kMissingName;

  explicit KindPainter(cairo_t* cr) : _cr(cr), _text(cr), _tiles(cr, _text) {}
  // True when it drew a missing picture's box.
  bool paint(Node* node, const Look& look);
  // After the node's children (a tile map's hidden layers).
  void paintOver(Node* node, const Look& look);
  // A map's objects, once its parent has drawn all it puts over the map.
  void paintMapObjects(TileMap* map, const Look& look);
  TextPainter& text() { return _text; }

 private:
  // The node's image, or its missing box; true for the box.
  bool paintImage(Node* node, Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX,
                  bool flipY);
  bool paintPixels(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX, bool flipY);
  void paintBox(const Size& size, const Look& look);
  // The name goes in the top-left corner of a tall box (or when asked), else in the middle.
  void paintMissing(const Size& size, const Look& look, const std::string& name, bool cornerName = false);
  // A box around the name, centred on the node's origin: for what a player taps that has no size.
  void paintMissingMark(const Look& look, const std::string& name);
  void paintName(const Size& size, const Rgb& colour, double alpha, const std::string& name, bool corner);
  bool paintButton(Node* node, const Look& look);
  bool paintProgress(Node* node, const Look& look);
  void paintTextField(Node* node, const Look& look);
  void paintLabel(Node* node, const Look& look);
  void setColour(const Rgb& c, double alpha);
  cairo_t* _cr;
  TextPainter _text;
  TilePainter _tiles;
};

}  // namespace engine
