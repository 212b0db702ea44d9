#pragma once

#include <vector>

#include "engine/render/KindPainter.h"

typedef struct _cairo cairo_t;

namespace engine {

class Node;
class Picture;
class Scene;

// Draws a scene onto a picture: the tree in draw order (children below z 0, the node itself, then the rest;
// z, then child order) with each node's full transform, visibility and cascaded opacity and colour, from the
// design screen (640 x 960, y up) times the picture's scale. A transition draws its outgoing and incoming
// scenes as they show. Missing pictures' boxes on others draw lighter; the topmost piece over a tile map (its
// explorer) carries kExplorerName where nothing names its boxes. Scroll areas clip to their view; clip nodes
// to the boxes of their stencil's nodes (or to all but those, inverted). Bad values never reach Cairo: a node whose
// transform is not finite is skipped with its subtree, one whose size is negative, not finite or huge skips its own
// drawing; each is logged. Drawing never changes a node. Main thread only.
class Renderer {
 public:
  // Content sides above this many design points are not drawn.
  static constexpr float kMaxSide = 100000;
  // What the missing pictures of the topmost piece on a tile map carry when nothing names them.
  static constexpr const char* kExplorerName = "explorer";

  // Clears the picture and draws the scene; false when there is none (or no picture).
  bool draw(Scene* scene, Picture& picture);
  // The director's running scene (then the dialogs above it, which live in its tree).
  bool drawRunning(Picture& picture);
  // A tree of nodes that is not a scene, drawn as one (tests, the layout check).
  bool drawTree(Node* root, Picture& picture);

 private:
  void drawNode(Node* node, const Look& parent);
  // Clips to what the node shows of its children; false when it shows nothing.
  bool clipChildren(Node* node);
  // Adds the stencil subtree's boxes, in the clip node's space, to the path; false when none has a size.
  bool addStencilPath(Node* node, const Affine& toClip);
  static Node* topPiece(const std::vector<Node*>& byZ);
  void drawMapObjects(const std::vector<Node*>& children, const Look& parent);
  cairo_t* _cr = nullptr;
  KindPainter* _kinds = nullptr;
};

}  // namespace engine
