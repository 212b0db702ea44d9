/*
 * Walks a node tree and reports what would not be seen as laid out; a second, simpler walk lists
 * the nodes whose pictures are missing. The main walk checks visible nodes for place, size and
 * fixed text dimensions, carrying down each node's path, the multiplied opacity and the clip of
 * the scroll areas above it. It also stores a world box for each text that stays in view. The
 * overlap check compares those boxes in pairs, so it has to run once the walk is complete. Texts
 * are measured through Cairo on a throwaway surface.
 */
#include "engine/render/LayoutFit.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/render/MissingPictures.h"
#include "engine/render/Picture.h"
#include "engine/render/TextPainter.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/FontLabel.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

// Half a point of slack: Cairo's ink boxes are not whole points.
constexpr double kSlack = 0.5;
// Texts whose lines share less than this (points, either way) only touch.
constexpr float kOverlapSlack = 1;
// In memory this ends in one backslash; the key is all that follows it.
const char* const kLocalisationMarker = "@string\\";

// A text holder is judged by its raw text, so a key that resolves to nothing still has its place
// checked. A sprite with neither texture nor frame counts as drawing nothing.
bool drawsSomething(const Node* node) {
  if (auto* holder = dynamic_cast<const TextHolder*>(node)) return !holder->text().empty();
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->texture() || sprite->frame();
  return dynamic_cast<const ColorLayer*>(node) || dynamic_cast<const NinePatch*>(node) ||
         dynamic_cast<const PushButton*>(node) || dynamic_cast<const TextField*>(node) ||
         dynamic_cast<const ProgressFill*>(node);
}

// What shows a picture or takes taps, and so needs a size.
bool needsSize(const Node* node) {
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->texture() || sprite->frame();
  if (auto* patch = dynamic_cast<const NinePatch*>(node)) return patch->texture() || patch->frame();
  return dynamic_cast<const TapItem*>(node) || dynamic_cast<const PushButton*>(node) ||
         dynamic_cast<const TextField*>(node) || dynamic_cast<const ProgressFill*>(node);
}

// Rounds for the messages only; the checks compare unrounded values. A finding can therefore show
// two equal numbers: 99.8 and 100.4 both print as 100.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

// The index counts all the children, hidden ones and other classes included: "Node[2]" is the
// third child, not the third Node.
std::string childPath(const std::string& path, const Node* child, std::size_t index) {
  return path + "/" + child->className() + "[" + std::to_string(index) + "]";
}

// A text as it is drawn: where its lines lie on the screen.
struct PlacedText {
  std::string path;
  // Already localised, so a key and its plain wording compare equal in the overlap check.
  std::string text;
  Rect box;  // world space: the band of each line's glyphs, joined
};

// Collects findings and placed texts over one tree. The painter and the localise function are held
// by reference and must outlive it.
class Walk {
 public:
  Walk(TextPainter& text, const LayoutFit::Localise& localise) : _text(text), _localise(localise) {}
  void visit(Node* node, const std::string& path, double opacity, const std::optional<Rect>& clip) {
    if (!node->isVisible()) return;
    // Opacity multiplies down the tree: 128 under 128 gives about 0.25, and one 0 fades out the
    // whole subtree. Only the placing of texts depends on it; the other checks run on faded nodes
    // too.
    opacity *= node->opacity() / 255.0;
    if (drawsSomething(node)) checkPlace(node, path, clip);
    const Size& size = node->contentSize();
    if (needsSize(node) && (size.width <= 0 || size.height <= 0))
      found.push_back({path,
                       "has no size (" + number(size.width) + " x " + number(size.height) + "): it shows " +
                           "nothing and takes no tap",
                       FitKind::NoSize});
    if (auto* label = dynamic_cast<FontLabel*>(node)) checkText(label, path);
    if (opacity > 0) place(node, path, clip);
    // The view limits the children only: the scroll area itself was checked above against the
    // outer clip. Nested areas leave the part their views share.
    std::optional<Rect> inner = clip;
    if (auto* area = dynamic_cast<ScrollArea*>(node)) {
      Rect view = node->nodeToWorld().apply(Rect(Point::Zero, area->viewSize()));
      inner = clip ? intersection(*clip, view) : view;
    }
    const auto& children = node->children();
    for (std::size_t i = 0; i < children.size(); ++i)
      visit(children[i], childPath(path, children[i], i), opacity, inner);
  }
  // Texts are stored in walk order, parents before children and earlier siblings first, so the
  // later of a pair is reported as the one on top. Three texts that all cross give three findings.
  void checkOverlaps() {
    for (std::size_t j = 1; j < _placed.size(); ++j)
      for (std::size_t i = 0; i < j; ++i) {
        const PlacedText& under = _placed[i];
        const PlacedText& over = _placed[j];
        if (under.text == over.text) continue;  // a shadow or outline drawn under its own text
        Rect both = intersection(under.box, over.box);
        // Both directions must exceed the slack: a shared strip 20 wide and 0.8 high is only a
        // touch.
        if (both.size.width > kOverlapSlack && both.size.height > kOverlapSlack)
          found.push_back({over.path,
                           "text \"" + over.text + "\" is drawn over text \"" + under.text + "\" (" + under.path + ")",
                           FitKind::Overlap});
      }
  }
  std::vector<FitFinding> found;

 private:
  // Edges count, unlike in intersection: boxes that merely touch overlap here, and a node without
  // size can still lie inside a view.
  static bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
  }
  // For x ranges 0 to 10 and 6 to 20 the result starts at 6 and is 4 wide. Boxes that share only
  // an edge give the zero rectangle.
  static Rect intersection(const Rect& a, const Rect& b) {
    float x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    float x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    if (x2 <= x1 || y2 <= y1) return Rect::Zero;
    return Rect(x1, y1, x2 - x1, y2 - y1);
  }
  // The text a player sees; empty for a key the tables do not know.
  std::string shownText(const std::string& text) const {
    // The marker may stand anywhere in the text; what comes before it is dropped. Without a
    // localise function a key gives empty text, which both callers skip.
    std::size_t marker = text.find(kLocalisationMarker);
    if (marker == std::string::npos) return text;
    return _localise ? _localise(text.substr(marker + std::strlen(kLocalisationMarker))) : std::string();
  }
  // A list's row scrolled out of its view is where a swipe brings it from: only the view itself can be off the
  // screen.
  void checkPlace(Node* node, const std::string& path, const std::optional<Rect>& clip) {
    Rect box = node->nodeToWorld().apply(Rect(Point::Zero, node->contentSize()));
    if (clip && !overlaps(box, *clip)) return;
    // The comparisons are strict: a box ending exactly at x = 0 passes, one ending at -1 is
    // reported.
    if (box.maxX() < 0 || box.minX() > Picture::kDesignWidth || box.maxY() < 0 || box.minY() > Picture::kDesignHeight)
      found.push_back({path,
                       "lies wholly outside the 640 x 960 screen, at (" + number(box.minX()) + ", " +
                           number(box.minY()) + ") " + number(box.size.width) + " x " + number(box.size.height),
                       FitKind::OffScreen});
  }
  void checkText(FontLabel* label, const std::string& path) {
    const Size& dims = label->dimensions();
    // A dimension of 0 or less is not fixed, so there is nothing to exceed in that direction.
    if (dims.width <= 0 && dims.height <= 0) return;
    std::string shown =
        shownText(dynamic_cast<MarkupLabel*>(label) ? static_cast<MarkupLabel*>(label)->plainText() : label->text());
    if (shown.empty()) return;
    // Wrapped at the fixed width first, so the width finding is about lines that stay too wide
    // even after wrapping.
    std::vector<TextLine> lines = _text.layout({{shown, Rgb::White}}, label->fontSize(), dims.width);
    double widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, _text.inkWidth(line, label->fontSize()));
    if (dims.width > 0 && widest > dims.width + kSlack)
      found.push_back({path,
                       "text \"" + shown + "\" is " + number(widest) + " wide, wider than its dimensions (" +
                           number(dims.width) + ")",
                       FitKind::TooWide});
    double height = TextMetrics::lineHeight(label->fontSize()) * static_cast<double>(lines.size());
    if (dims.height > 0 && height > dims.height + kSlack)
      found.push_back({path,
                       "text \"" + shown + "\" needs " + std::to_string(lines.size()) + " lines (" + number(height) +
                           " high), taller than its dimensions (" + number(dims.height) + ")",
                       FitKind::TooTall});
  }
  // Remembers where a visible text's lines are drawn, as the drawing lays them out.
  void place(Node* node, const std::string& path, const std::optional<Rect>& clip) {
    std::string text;
    // Bitmap labels and button titles stay centred in the content size. A font label uses its own
    // alignment only along a fixed dimension. Other nodes leave the text empty and are dropped
    // below.
    TextBox box{node->contentSize(), 0, 0, HAlign::Center, VAlign::Center};
    bool clipped = false;
    if (auto* label = dynamic_cast<FontLabel*>(node)) {
      text = dynamic_cast<MarkupLabel*>(label) ? static_cast<MarkupLabel*>(label)->plainText() : label->text();
      const Size& dims = label->dimensions();
      box.fontSize = label->fontSize();
      box.wrapWidth = dims.width > 0 ? dims.width : 0;
      if (dims.width > 0) box.hAlign = label->hAlign();
      if (dims.height > 0) box.vAlign = label->vAlign();
      // With just one dimension fixed, the text keeps its full extent even where it runs past the
      // box.
      clipped = dims.width > 0 && dims.height > 0;
    } else if (auto* bitmap = dynamic_cast<BitmapTextLabel*>(node)) {
      text = bitmap->text();
      box.fontSize = BitmapTextLabel::kMeasureSize;
    } else if (auto* button = dynamic_cast<PushButton*>(node)) {
      text = button->title(button->state());
      box.fontSize = button->titleSize(button->state());
    }
    text = shownText(text);
    if (text.empty()) return;
    std::vector<TextLine> lines = _text.layout({{text, Rgb::White}}, box.fontSize, box.wrapWidth);
    if (lines.empty()) return;
    const float lineHeight = TextMetrics::lineHeight(box.fontSize);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.box.height;  // y up: the top edge of the first line
    // In a box 100 high, two lines of 20 make a block of 40: centred it starts at 70, at the
    // bottom at 40, at the top at 100.
    if (box.vAlign == VAlign::Center) top = (box.box.height + total) / 2;
    if (box.vAlign == VAlign::Bottom) top = total;
    // Each line's glyphs fill the middle of its height; the rest is the gap between lines.
    const float gap = (lineHeight - box.fontSize) / 2;
    Rect drawn = Rect::Zero;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const float width = static_cast<float>(lines[i].width);
      // An empty line adds no box but still takes up its height, since the index moves on.
      if (width <= 0) continue;
      float x = 0;
      if (box.hAlign == HAlign::Center) x = (box.box.width - width) / 2;
      if (box.hAlign == HAlign::Right) x = box.box.width - width;
      // With the block starting at 70 and a font size of 16 the gap is 2: the first line spans y
      // 52 to 68, the second 32 to 48.
      Rect line(x, top - lineHeight * static_cast<float>(i + 1) + gap, width, box.fontSize);
      // Zero width means no line has been joined yet; a union with the zero rectangle would
      // stretch the box to the origin.
      drawn = drawn.size.width > 0 ? drawn.unionWith(line) : line;
    }
    // Done in node space, before the transform, because the label's box is given there.
    if (clipped) drawn = intersection(drawn, Rect(Point::Zero, box.box));
    if (drawn.size.width <= 0 || drawn.size.height <= 0) return;
    Rect world = node->nodeToWorld().apply(drawn);
    if (clip) world = intersection(world, *clip);
    if (world.size.width <= 0 || world.size.height <= 0) return;
    _placed.push_back({path, text, world});
  }
  TextPainter& _text;
  const LayoutFit::Localise& _localise;
  std::vector<PlacedText> _placed;
};

// Lists a parent before its children. Opacity and scroll views are not considered, so faded and
// scrolled-out nodes are listed too.
void collectMissing(Node* node, const std::string& path, std::vector<MissingPicture>& out) {
  if (!node->isVisible()) return;
  MissingPictures::Missing missing = MissingPictures::of(node);
  if (missing.missing) out.push_back({path, missing.name});
  const auto& children = node->children();
  for (std::size_t i = 0; i < children.size(); ++i) collectMissing(children[i], childPath(path, children[i], i), out);
}

}  // namespace

std::vector<FitFinding> LayoutFit::check(Node* root, const Localise& localise) {
  if (!root) return {};
  // Nothing is painted, only measured, so one pixel is enough to get a context.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  TextPainter text(cr);
  Walk walk(text, localise);
  walk.visit(root, root->className(), 1, std::nullopt);
  walk.checkOverlaps();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return walk.found;
}

std::vector<MissingPicture> LayoutFit::missingPictures(Node* root) {
  std::vector<MissingPicture> out;
  if (root) collectMissing(root, root->className(), out);
  return out;
}

// Returns string literals, so the caller frees nothing. A value outside the enum gives an empty
// string.
const char* LayoutFit::kindName(FitKind kind) {
  switch (kind) {
    case FitKind::OffScreen:
      return "off screen";
    case FitKind::TooWide:
      return "too wide";
    case FitKind::TooTall:
      return "too tall";
    case FitKind::Overlap:
      return "overlap";
    case FitKind::NoSize:
      return "no size";
  }
  return "";
}

}  // namespace engine
