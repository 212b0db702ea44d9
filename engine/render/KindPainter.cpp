/*
 * Draws one node's own content with Cairo, in the node's coordinates with y running up from the
 * bottom edge. paint picks a painter by the node's class; images go through paintImage, which
 * draws text, then pixels, and falls back to a labelled box when neither is to be had. Buttons and
 * progress fills reuse the same image and box painters. The boolean results tell the caller
 * whether the node's picture is missing, and the Look passed along carries the tint and the
 * combined opacity. Clips and transforms are wrapped in save and restore, so nothing leaks to the
 * next node.
 */
#include "engine/render/KindPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/map/TileMap.h"
#include "engine/render/ImageCache.h"
#include "engine/render/MissingPictures.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/FontLabel.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kBoxNameSize = 10;
constexpr float kBoxNameMinSize = 6;
// A button or item with no size stands as a box about a small button's size, its name in the corner, so the
// caption its layout lays over it stays clear.
constexpr float kMarkMinWidth = 72;
constexpr float kMarkHeight = 40;
constexpr float kFieldPadding = 4;
// A box taller than this carries its name in its top-left corner, clear of what lies on it.
constexpr float kCornerNameHeight = 48;
// Each missing box on another is this much lighter, up to kMaxMissingDepth.
constexpr int kMissingStep = 14;
constexpr int kMaxMissingDepth = 4;

// Each channel is scaled by the other colour, rounding down: 200 by 128 gives 100. White changes
// nothing.
Rgb tinted(const Rgb& c, const Rgb& by) {
  return Rgb{static_cast<std::uint8_t>(c.r * by.r / 255), static_cast<std::uint8_t>(c.g * by.g / 255),
             static_cast<std::uint8_t>(c.b * by.b / 255)};
}

// False for zero, negative and NaN sides alike.
bool hasArea(const Size& size) { return size.width > 0 && size.height > 0; }

}  // namespace

const Rgb KindPainter::kMissingFill{56, 34, 70};
const Rgb KindPainter::kMissingFrame{214, 96, 214};
const Rgb KindPainter::kMissingName{240, 196, 240};

void KindPainter::setColour(const Rgb& c, double alpha) {
  cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// The first matching class wins, so a class that derives from another one tested here must come
// before it. A node of no listed class draws nothing.
bool KindPainter::paint(Node* node, const Look& look) {
  const Size& size = node->contentSize();
  if (auto* layer = dynamic_cast<ColorLayer*>(node)) {
    // The fill carries the layer's own opacity; the ancestors' comes on top.
    const Rgba& f = layer->fill();
    // look.opacity already includes the node's own opacity, so that is divided out again. With
    // fill alpha and own opacity both 128 and ancestors at a half, look.opacity is 0.25 and the
    // result 0.25, where plain multiplying would give 0.13. Zero is kept from the division.
    double own = node->opacity() / 255.0;
    double alpha = own > 0 ? f.a / 255.0 * look.opacity / own : 0;
    if (alpha <= 0) return false;
    cairo_set_source_rgba(_cr, f.r / 255.0, f.g / 255.0, f.b / 255.0, alpha);
    cairo_rectangle(_cr, 0, 0, size.width, size.height);
    cairo_fill(_cr);
  } else if (dynamic_cast<PushButton*>(node)) {
    return paintButton(node, look);
  } else if (dynamic_cast<TextField*>(node)) {
    paintTextField(node, look);
  } else if (dynamic_cast<ProgressFill*>(node)) {
    return paintProgress(node, look);
  } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    return paintImage(node, sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY());
  } else if (auto* patch = dynamic_cast<NinePatch*>(node)) {
    // Even with pixels at hand the patch is drawn as a plain tinted frame, not as its picture.
    if (MissingPictures::showsPixels(patch->texture(), patch->frame())) {
      paintBox(size, look);
      return false;
    }
    MissingPictures::Missing missing = MissingPictures::of(node);
    if (missing.missing) paintMissing(size, look, missing.name);
    return missing.missing;
  } else if (dynamic_cast<ImageTapItem*>(node)) {
    MissingPictures::Missing missing = MissingPictures::of(node);
    // With its pictures present, the item draws nothing of its own here.
    if (!missing.missing) return false;
    if (hasArea(size))
      paintMissing(size, look, missing.name);
    else
      paintMissingMark(look, missing.name);
    return true;
  } else if (auto* tiles = dynamic_cast<TileLayer*>(node)) {
    _tiles.paintLayer(tiles, look);
  } else if (dynamic_cast<FontLabel*>(node)) {
    paintLabel(node, look);
  } else if (auto* bitmap = dynamic_cast<BitmapTextLabel*>(node)) {
    // Drawn by the ordinary text painter at the size the label is measured with, centred in its
    // box.
    TextBox box{size, BitmapTextLabel::kMeasureSize, 0, HAlign::Center, VAlign::Center};
    _text.draw({{bitmap->text(), look.colour}}, box, look.opacity);
  }
  return false;
}

void KindPainter::paintOver(Node* node, const Look& look) {
  if (auto* map = dynamic_cast<TileMap*>(node)) _tiles.paintHidden(map, look);
}

void KindPainter::paintMapObjects(TileMap* map, const Look& look) { _tiles.paintObjects(map, look); }

// Draws an image in one of three ways, tried in order: as text for a texture made from text, as
// pixels, or as a missing box with a name. True only when that box was drawn.
bool KindPainter::paintImage(Node* node, Texture* texture, SpriteFrame* frame, const Size& size, const Look& look,
                             bool flipX, bool flipY) {
  std::string name;
  if (texture && texture->textImage()) {
    // A text made into a texture (a chat bubble's line) draws as that text, laid out as it was measured.
    const TextImage& text = *texture->textImage();
    TextBox box{size, text.fontSize, text.wrapWidth, HAlign::Left, VAlign::Top};
    _text.draw({{text.text, look.colour}}, box, look.opacity);
    return false;
  }
  if (texture || frame) {
    if (paintPixels(texture, frame, size, look, flipX, flipY)) return false;
    name = MissingPictures::imageName(texture, frame);
  } else {
    if (!hasArea(size)) return false;  // nowhere to show it
    name = MissingPictures::emptyName(node);
  }
  paintMissing(size, look, name);
  // paintMissing draws nothing without an area, so the result says the same.
  return hasArea(size);
}

// Draws the frame, or the whole texture, stretched over size. False means nothing was drawn, and
// paintImage then puts a box there.
bool KindPainter::paintPixels(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX,
                              bool flipY) {
  // A frame given alone brings its own texture; a texture passed in takes precedence.
  if (!texture && frame) texture = frame->texture();
  ImagePart part = ImageCache::shared().part(texture, frame);
  // Outside is set only after the surface was found, so part.image is not null in the log call.
  if (part.result == ImagePart::Outside)
    Log::logf(LogLevel::Warn, "engine", "render: frame \"%s\" lies outside its %dx%d texture %s; drawn as a box",
              frame ? frame->name().c_str() : "", cairo_image_surface_get_width(part.image),
              cairo_image_surface_get_height(part.image), texture ? texture->path().c_str() : "");
  if (part.result != ImagePart::Shown) return false;
  const Rect& r = part.rect;
  const double tw = part.width, th = part.height;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
  // Move, then mirror: x becomes width - x, so 30 in a node 100 wide lands on 70.
  if (flipX) {
    cairo_translate(_cr, size.width, 0);
    cairo_scale(_cr, -1, 1);
  }
  if (flipY) {
    cairo_translate(_cr, 0, size.height);
    cairo_scale(_cr, 1, -1);
  }
  // Image pixels run downwards from the top-left corner.
  cairo_translate(_cr, 0, size.height);
  // From here one unit is one pixel of the upright frame, with y running down: a frame 50 wide on
  // a node 100 wide is scaled by 2.
  cairo_scale(_cr, size.width / r.size.width, -size.height / r.size.height);
  if (part.rotated) {
    // Turns the piece upright by mapping (x, y) to (y, height - x). For a 20 by 50 frame stored as
    // 50 by 20, the piece's corner (50, 0) lands at the top left and (0, 0) at the bottom left.
    cairo_translate(_cr, 0, r.size.height);
    cairo_rotate(_cr, -kPi / 2);
  }
  // The frame's own pixels only, padded at its edges, so neighbours in the sheet never bleed in.
  cairo_surface_t* piece = cairo_surface_create_for_rectangle(part.image, r.origin.x, r.origin.y, tw, th);
  // Padding extends the edge pixels without limit and cairo_paint fills the whole clip, so the
  // clip has to end at the piece.
  cairo_rectangle(_cr, 0, 0, tw, th);
  cairo_clip(_cr);
  // Each call sets a fresh pattern whose extend mode is back at the default, so padding is set
  // again with it.
  auto source = [this, piece] {
    cairo_set_source_surface(_cr, piece, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(_cr), CAIRO_EXTEND_PAD);
  };
  // White would multiply to the same pixels, so the group is skipped.
  if (look.colour == Rgb::White) {
    source();
    cairo_paint_with_alpha(_cr, look.opacity);
  } else {
    // Tinted: the pixels times the colour, then cut back to the pixels' own alpha.
    cairo_push_group(_cr);
    source();
    cairo_paint(_cr);
    setColour(look.colour, 1);
    // The opaque colour also fills the transparent places; the second pass over the pixels, with
    // DEST_IN, takes it out of them again.
    cairo_set_operator(_cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_paint(_cr);
    source();
    cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_IN);
    cairo_paint(_cr);
    // Popping the group also brings back the normal operator. Opacity is applied once, to the
    // finished result.
    cairo_pop_group_to_source(_cr);
    cairo_paint_with_alpha(_cr, look.opacity);
  }
  cairo_restore(_cr);
  // Unlike part.image, which the cache owns, this sub-surface was created here.
  cairo_surface_destroy(piece);
  return true;
}

// A nine-patch with pixels: its frame, lightly filled, in its colour.
void KindPainter::paintBox(const Size& size, const Look& look) {
  if (!hasArea(size)) return;
  double lineX = 1, lineY = 0;
  cairo_device_to_user_distance(_cr, &lineX, &lineY);
  double line = std::min(std::max(std::hypot(lineX, lineY), 0.01), 4.0) * 2;
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  setColour(look.colour, 0.3 * look.opacity);
  cairo_fill_preserve(_cr);
  setColour(look.colour, 0.8 * look.opacity);
  cairo_set_line_width(_cr, line);
  cairo_stroke(_cr);
}

// Draws the box that stands in for a missing picture. An empty name falls back to the look's
// pieceName, and cornerName forces the name into the corner whatever the height.
void KindPainter::paintMissing(const Size& size, const Look& look, const std::string& asked, bool cornerName) {
  if (!hasArea(size)) return;
  const std::string name = asked.empty() && look.pieceName ? std::string(look.pieceName) : asked;
  double lineX = 1, lineY = 0;
  cairo_device_to_user_distance(_cr, &lineX, &lineY);
  double line = std::min(std::max(std::hypot(lineX, lineY), 0.01), 4.0);
  // Opaque, as the art would be: what lies under a missing panel stays under it.
  int lighter = kMissingStep * std::min(look.missingDepth, kMaxMissingDepth);
  // Depth 2 adds 28, turning the fill 56, 34, 70 into 84, 62, 98. Depths past 4 stay at 56 added,
  // and each channel stops at 255.
  auto up = [lighter](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + lighter)); };
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  setColour(Rgb{up(kMissingFill.r), up(kMissingFill.g), up(kMissingFill.b)}, look.opacity);
  cairo_fill(_cr);
  // The frame inside the box, so neighbouring boxes keep their own edges.
  cairo_rectangle(_cr, line / 2, line / 2, std::max(size.width - line, 0.0), std::max(size.height - line, 0.0));
  setColour(kMissingFrame, look.opacity);
  cairo_set_line_width(_cr, line);
  cairo_stroke(_cr);
  paintName(size, kMissingName, look.opacity, name, cornerName || size.height > kCornerNameHeight);
}

void KindPainter::paintName(const Size& size, const Rgb& colour, double alpha, const std::string& name, bool corner) {
  // A box under 8 units either way is left without a name.
  if (name.empty() || size.width < 8 || size.height < 8) return;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
  float fontSize = std::min(kBoxNameSize, size.height * 0.8f);
  // A long name shrinks to fit the box, down to a size still readable.
  std::vector<TextLine> lines = _text.layout({{name, colour}}, fontSize, 0);
  double width = lines.empty() ? 0 : lines.front().width;
  // Width is measured at the first size and scaled down in proportion: 120 wide at size 10 in a
  // box of 64 asks for 5, is raised to the minimum of 6, and the clip cuts what still sticks out.
  if (width > size.width - 4 && width > 0)
    fontSize = std::max(kBoxNameMinSize, static_cast<float>(fontSize * (size.width - 4) / width));
  TextBox box{size, fontSize, 0, HAlign::Center, VAlign::Center};
  if (corner) {
    // Three units in from the left and, as y runs up, two down from the top.
    cairo_translate(_cr, 3, -2);
    box.hAlign = HAlign::Left;
    box.vAlign = VAlign::Top;
  }
  _text.draw({{name, colour}}, box, 0.9 * alpha);
  cairo_restore(_cr);
}

void KindPainter::paintMissingMark(const Look& look, const std::string& name) {
  std::vector<TextLine> lines = _text.layout({{name, kMissingName}}, kBoxNameSize, 0);
  double width = lines.empty() ? 0 : lines.front().width;
  // Eight units wider than the name, but at least kMarkMinWidth. The mark is then centred on the
  // node's origin, as there is no area to place it in.
  Size mark(std::max(kMarkMinWidth, static_cast<float>(width) + 8), kMarkHeight);
  cairo_save(_cr);
  cairo_translate(_cr, -mark.width / 2, -mark.height / 2);
  // The mark is lower than kCornerNameHeight, so the corner has to be asked for.
  paintMissing(mark, look, name, true);
  cairo_restore(_cr);
}

// Draws the background for the button's current state, then its title on top. A missing background
// becomes a box, or a mark if the button has no area; with a title and no area only the title is
// drawn, yet the result is still true.
bool KindPainter::paintButton(Node* node, const Look& look) {
  auto* button = static_cast<PushButton*>(node);
  const Size& size = node->contentSize();
  ButtonState state = button->state();
  Node* background = button->background(state);
  std::string title = button->title(state);
  MissingPictures::Missing missing = MissingPictures::of(node);
  if (!missing.missing) {
    // The sprite's picture is stretched to the button's size, not drawn at the sprite's own. A
    // null background or one of another class gets the plain box.
    if (auto* sprite = dynamic_cast<Sprite*>(background))
      paintPixels(sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY());
    else
      paintBox(size, look);
  } else if (hasArea(size)) {
    // The caption stands in for the name.
    paintMissing(size, look, title.empty() ? missing.name : std::string());
  } else if (title.empty()) {
    paintMissingMark(look, missing.name);
  }
  if (!title.empty()) {
    TextBox box{size, button->titleSize(state), 0, HAlign::Center, VAlign::Center};
    _text.draw({{title, tinted(button->titleColor(state), look.colour)}}, box, look.opacity);
  }
  return missing.missing;
}

// Clips to the share reached and paints the whole sprite through that clip, so the picture is
// uncovered rather than squeezed.
bool KindPainter::paintProgress(Node* node, const Look& look) {
  auto* fill = static_cast<ProgressFill*>(node);
  Sprite* sprite = fill->sprite();
  if (!sprite) return false;
  const Size& size = node->contentSize();
  double p = fill->percentage() / 100.0;
  if (p <= 0) return false;
  Point mid = fill->midpoint();
  cairo_save(_cr);
  if (fill->type() == ProgressType::Bar) {
    Point rate = fill->barChangeRate();
    // Each axis shows (1 - rate) + rate × share of the size, growing out of the midpoint.
    double fx = 1 - rate.x + rate.x * p, fy = 1 - rate.y + rate.y * p;
    // At 25 percent with rate (1, 0), fx is 0.25 and fy is 1. On a width of 200, a midpoint of 0
    // shows 0 to 50 and a midpoint of 0.5 shows 75 to 125.
    cairo_rectangle(_cr, mid.x * (1 - fx) * size.width, mid.y * (1 - fy) * size.height, fx * size.width,
                    fy * size.height);
  } else {
    // Clockwise from twelve o'clock around the midpoint; y is up, so clockwise is negative.
    double cx = mid.x * size.width, cy = mid.y * size.height;
    // The diagonal reaches every corner from any midpoint inside the box, so the arc itself never
    // cuts into the picture.
    double radius = std::hypot(size.width, size.height);
    cairo_move_to(_cr, cx, cy);
    // 25 percent sweeps from pi/2 to 0, the quarter between twelve and three o'clock.
    cairo_arc_negative(_cr, cx, cy, radius, kPi / 2, kPi / 2 - 2 * kPi * p);
    cairo_close_path(_cr);
  }
  cairo_clip(_cr);
  // A missing box is drawn through the same clip, so it too shows only the share reached.
  bool missing = paintImage(sprite, sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY());
  cairo_restore(_cr);
  return missing;
}

void KindPainter::paintTextField(Node* node, const Look& look) {
  auto* field = static_cast<TextField*>(node);
  const Size& size = node->contentSize();
  std::string shown = field->text();
  double alpha = look.opacity;
  if (field->inputFlag() == InputFlag::Password) {
    std::string dots;
    // One dot for each unit utf8::length counts, not for each byte; the real text never reaches
    // the painter.
    for (std::size_t i = utf8::length(shown); i > 0; --i) dots += "\u25CF";
    shown = dots;
  }
  // Comes after the masking, so a placeholder in a password field stays readable.
  if (shown.empty()) {
    shown = field->placeholder();
    alpha *= 0.6;  // a placeholder shows dimmer than typed text
  }
  if (shown.empty() || size.width <= 2 * kFieldPadding) return;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
  // The clip was set before this shift, so long text may run through the right padding up to the
  // field's edge.
  cairo_translate(_cr, kFieldPadding, 0);
  TextBox box{Size(size.width - 2 * kFieldPadding, size.height), field->fontSize(), 0, HAlign::Left, VAlign::Center};
  _text.draw({{shown, tinted(field->fontColor(), look.colour)}}, box, alpha);
  cairo_restore(_cr);
}

void KindPainter::paintLabel(Node* node, const Look& look) {
  auto* label = static_cast<FontLabel*>(node);
  std::vector<TextRun> runs;
  // Markup brings its own runs, with the look's colour passed in; any other label is a single run
  // in that colour.
  if (auto* markup = dynamic_cast<MarkupLabel*>(node))
    runs = TextPainter::markupRuns(markup->spans(), look.colour);
  else
    runs = {{label->text(), look.colour}};
  const Size& dims = label->dimensions();
  // A box sized to the text itself holds it centred; fixed sides use the label's alignment.
  TextBox box{node->contentSize(), label->fontSize(), dims.width > 0 ? dims.width : 0,
              dims.width > 0 ? label->hAlign() : HAlign::Center, dims.height > 0 ? label->vAlign() : VAlign::Center};
  // Only a box with both sides set can be overrun by its text; otherwise the label is drawn
  // unclipped.
  bool clip = dims.width > 0 && dims.height > 0;
  if (clip) {
    cairo_save(_cr);
    cairo_rectangle(_cr, 0, 0, node->contentSize().width, node->contentSize().height);
    cairo_clip(_cr);
  }
  _text.draw(runs, box, look.opacity);
  if (clip) cairo_restore(_cr);
}

}  // namespace engine
