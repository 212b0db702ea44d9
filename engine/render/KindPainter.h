#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/TextPainter.h"

typedef struct _cairo cairo_t;

namespace engine {

class Node;
class Texture;
class SpriteFrame;

// What a node inherits for drawing: the opacity (0-1) and colour cascaded from its ancestors, its own included.
struct Look {
  double opacity = 1;
  Rgb colour;
};

// Draws one node's own content in its node space (y up, its content size), from its readable values only:
// colour layers filled, sprites from their frame's pixels (tinted by the colour) or as a named box, labels, button
// backgrounds and titles, nine-patches as framed boxes, progress fills at their share, text fields with their text.
// Kinds that only hold children draw nothing.
class KindPainter {
 public:
  explicit KindPainter(cairo_t* cr) : _cr(cr), _text(cr) {}
  void paint(Node* node, const Look& look);
  TextPainter& text() { return _text; }

 private:
  void paintImage(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX, bool flipY,
                  const std::string& name);
  bool paintPixels(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX, bool flipY);
  void paintBox(const Size& size, const Look& look, const std::string& name, bool framed);
  void paintButton(Node* node, const Look& look);
  void paintProgress(Node* node, const Look& look);
  void paintTextField(Node* node, const Look& look);
  void paintLabel(Node* node, const Look& look);
  void setColour(const Rgb& c, double alpha);
  cairo_t* _cr;
  TextPainter _text;
};

}  // namespace engine
