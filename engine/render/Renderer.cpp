#include "engine/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/map/TileMap.h"
#include "engine/render/Picture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ClipNode.h"
#include "engine/ui/ScrollArea.h"

namespace engine {
namespace {

// Transforms past this reach no pixel of a sane picture; Cairo would refuse some of them.
constexpr float kMaxTransform = 1e6f;

bool usable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxTransform; }

bool usable(const Affine& t) {
  if (!(usable(t.a) && usable(t.b) && usable(t.c) && usable(t.d) && usable(t.tx) && usable(t.ty))) return false;
  return t.a * t.d - t.b * t.c != 0;  // a flattened node has nothing to show
}

bool usable(const Size& s) {
  return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0 &&
         s.width <= Renderer::kMaxSide && s.height <= Renderer::kMaxSide;
}

Rgb times(const Rgb& a, const Rgb& b) {
  return Rgb{static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
             static_cast<std::uint8_t>(a.b * b.b / 255)};
}

void transform(cairo_t* cr, const Affine& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr, &m);
}

}  // namespace

bool Renderer::drawRunning(Picture& picture) { return draw(Stage::shared().running(), picture); }

bool Renderer::draw(Scene* scene, Picture& picture) { return drawTree(scene, picture); }

bool Renderer::drawTree(Node* root, Picture& picture) {
  if (!picture.ok()) return false;
  picture.clear();
  if (!root) return false;
  cairo_t* cr = cairo_create(picture.surface());
  // Design points, y up, from the bottom-left corner.
  cairo_scale(cr, picture.scale(), -picture.scale());
  cairo_translate(cr, 0, -Picture::kDesignHeight);
  KindPainter kinds(cr);
  _cr = cr;
  _kinds = &kinds;
  drawNode(root, Look{});
  _cr = nullptr;
  _kinds = nullptr;
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::logf(LogLevel::Warn, "engine", "render: drawing stopped: %s", cairo_status_to_string(status));
    return false;
  }
  return true;
}

void Renderer::drawNode(Node* node, const Look& parent) {
  if (!node->isVisible()) return;
  Affine t = node->nodeToParent();
  if (!usable(t)) {
    // A node scaled to nothing is skipped quietly: opening timelines start from scale 0.
    float det = t.a * t.d - t.b * t.c;
    if (det != 0 || !std::isfinite(det))
      Log::logf(LogLevel::Warn, "engine", "render: %s (tag %d) has no usable transform; skipped with its children",
                node->className().c_str(), node->tag());
    return;
  }
  cairo_save(_cr);
  transform(_cr, t);
  Look look{parent.opacity * node->opacity() / 255.0, times(parent.colour, node->color()), parent.missingDepth,
            parent.pieceName};

  bool drawSelf = usable(node->contentSize());
  if (!drawSelf)
    Log::logf(LogLevel::Warn, "engine", "render: %s (tag %d) has an unusable size %gx%g; its own drawing skipped",
              node->className().c_str(), node->tag(), static_cast<double>(node->contentSize().width),
              static_cast<double>(node->contentSize().height));
  std::vector<Node*> children = node->childrenByZ();
  Node* explorer = topPiece(children);
  auto drawChild = [&](Node* child, const Look& inherited) {
    Look with = inherited;
    if (child == explorer) with.pieceName = kExplorerName;
    drawNode(child, with);
  };
  auto it = children.begin();
  cairo_save(_cr);
  bool showsChildren = clipChildren(node);
  for (; showsChildren && it != children.end() && (*it)->z() < 0; ++it) drawChild(*it, look);
  cairo_restore(_cr);
  Look above = look;
  if (drawSelf && _kinds->paint(node, look)) ++above.missingDepth;
  cairo_save(_cr);
  if (clipChildren(node)) {
    for (; it != children.end(); ++it) drawChild(*it, above);
    drawMapObjects(children, above);
  }
  cairo_restore(_cr);
  if (drawSelf) _kinds->paintOver(node, look);

  // A transition holds its scenes beside its tree.
  if (auto* transition = dynamic_cast<SceneTransition*>(node)) {
    if (transition->out()) drawNode(transition->out(), look);
    if (transition->in()) drawNode(transition->in(), look);
  }
  cairo_restore(_cr);
}

// Of the nodes drawn over a tile map by its parent, the one drawn last: a screen keeps its explorer on top of
// the map's other pieces.
Node* Renderer::topPiece(const std::vector<Node*>& byZ) {
  auto map = std::find_if(byZ.begin(), byZ.end(),
                          [](Node* n) { return n->isVisible() && dynamic_cast<TileMap*>(n) != nullptr; });
  if (map == byZ.end()) return nullptr;
  for (auto it = byZ.rbegin(); it != byZ.rend() && *it != *map; ++it)
    if ((*it)->isVisible()) return *it;
  return nullptr;
}

// Each visible map's objects, over all the pieces its parent has drawn on it.
void Renderer::drawMapObjects(const std::vector<Node*>& children, const Look& parent) {
  for (Node* child : children) {
    auto* map = dynamic_cast<TileMap*>(child);
    if (!map || !map->isVisible()) continue;
    Affine t = map->nodeToParent();
    if (!usable(t)) continue;
    cairo_save(_cr);
    transform(_cr, t);
    _kinds->paintMapObjects(map, Look{parent.opacity * map->opacity() / 255.0, times(parent.colour, map->color())});
    cairo_restore(_cr);
  }
}

// The stencil's shape: the boxes of its visible nodes that have a size, each with its transform.
bool Renderer::addStencilPath(Node* node, const Affine& toClip) {
  if (!node->isVisible()) return false;
  Affine t = toClip.concat(node->nodeToParent());
  if (!usable(t)) return false;
  bool any = false;
  const Size& size = node->contentSize();
  if (usable(size) && size.width > 0 && size.height > 0) {
    Point corners[] = {t.apply(Point(0, 0)), t.apply(Point(size.width, 0)), t.apply(Point(size.width, size.height)),
                       t.apply(Point(0, size.height))};
    cairo_move_to(_cr, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(_cr, corners[i].x, corners[i].y);
    cairo_close_path(_cr);
    any = true;
  }
  for (Node* child : node->children()) any = addStencilPath(child, t) || any;
  return any;
}

bool Renderer::clipChildren(Node* node) {
  if (auto* clip = dynamic_cast<ClipNode*>(node)) {
    if (!clip->stencil()) return true;  // without a stencil nothing is clipped
    cairo_new_path(_cr);
    if (clip->inverted()) {
      // Everything but the stencil: a rectangle past any picture with the stencil cut out of it.
      cairo_rectangle(_cr, -kMaxTransform, -kMaxTransform, 2 * kMaxTransform, 2 * kMaxTransform);
      cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
      addStencilPath(clip->stencil(), Affine::identity());
      cairo_clip(_cr);
      cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_WINDING);
      return true;
    }
    bool any = addStencilPath(clip->stencil(), Affine::identity());
    if (!any) {
      cairo_new_path(_cr);
      return false;
    }
    cairo_clip(_cr);
    return true;
  }
  if (auto* area = dynamic_cast<ScrollArea*>(node)) {
    const Size& view = area->viewSize();
    if (!usable(view) || view.width <= 0 || view.height <= 0) return false;
    cairo_rectangle(_cr, 0, 0, view.width, view.height);
    cairo_clip(_cr);
  }
  return true;
}

}  // namespace engine
