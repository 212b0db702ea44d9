#include "engine/render/KindPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ImageCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapTextLabel.h"
#include "engine/ui/FontLabel.h"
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
constexpr float kFieldPadding = 4;

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string imageName(Texture* texture, SpriteFrame* frame) {
  if (frame) return frame->name();
  return texture ? baseName(texture->path()) : std::string();
}

Rgb tinted(const Rgb& c, const Rgb& by) {
  return Rgb{static_cast<std::uint8_t>(c.r * by.r / 255), static_cast<std::uint8_t>(c.g * by.g / 255),
             static_cast<std::uint8_t>(c.b * by.b / 255)};
}

}  // namespace

void KindPainter::setColour(const Rgb& c, double alpha) {
  cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void KindPainter::paint(Node* node, const Look& look) {
  const Size& size = node->contentSize();
  if (auto* layer = dynamic_cast<ColorLayer*>(node)) {
    // The fill carries the layer's own opacity; the ancestors' comes on top.
    const Rgba& f = layer->fill();
    double own = node->opacity() / 255.0;
    double alpha = own > 0 ? f.a / 255.0 * look.opacity / own : 0;
    if (alpha <= 0) return;
    cairo_set_source_rgba(_cr, f.r / 255.0, f.g / 255.0, f.b / 255.0, alpha);
    cairo_rectangle(_cr, 0, 0, size.width, size.height);
    cairo_fill(_cr);
  } else if (dynamic_cast<PushButton*>(node)) {
    paintButton(node, look);
  } else if (dynamic_cast<TextField*>(node)) {
    paintTextField(node, look);
  } else if (dynamic_cast<ProgressFill*>(node)) {
    paintProgress(node, look);
  } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    paintImage(sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY(),
               imageName(sprite->texture(), sprite->frame()));
  } else if (dynamic_cast<NinePatch*>(node)) {
    paintBox(size, look, {}, true);
  } else if (dynamic_cast<FontLabel*>(node)) {
    paintLabel(node, look);
  } else if (auto* bitmap = dynamic_cast<BitmapTextLabel*>(node)) {
    TextBox box{size, BitmapTextLabel::kMeasureSize, 0, HAlign::Center, VAlign::Center};
    _text.draw({{bitmap->text(), look.colour}}, box, look.opacity);
  }
}

void KindPainter::paintImage(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX,
                             bool flipY, const std::string& name) {
  if (!texture && !frame) return;  // an empty sprite shows nothing
  if (!paintPixels(texture, frame, size, look, flipX, flipY)) paintBox(size, look, name, false);
}

bool KindPainter::paintPixels(Texture* texture, SpriteFrame* frame, const Size& size, const Look& look, bool flipX,
                              bool flipY) {
  cairo_surface_t* image = ImageCache::shared().pixels(texture);
  if (!image) return false;
  const double iw = cairo_image_surface_get_width(image);
  const double ih = cairo_image_surface_get_height(image);
  Rect r = frame ? frame->rect() : Rect(0, 0, static_cast<float>(iw), static_cast<float>(ih));
  bool rotated = frame && frame->rotated();
  // A rotated frame lies on its side in the texture.
  double tw = rotated ? r.size.height : r.size.width;
  double th = rotated ? r.size.width : r.size.height;
  bool inside = std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(tw) && std::isfinite(th) &&
                r.origin.x >= 0 && r.origin.y >= 0 && tw >= 1 && th >= 1 && r.origin.x + tw <= iw &&
                r.origin.y + th <= ih;
  if (!inside) {
    Log::logf(LogLevel::Warn, "engine", "render: frame \"%s\" lies outside its %gx%g texture %s; drawn as a box",
              frame ? frame->name().c_str() : "", iw, ih, texture ? texture->path().c_str() : "");
    return false;
  }
  const int px = static_cast<int>(r.origin.x), py = static_cast<int>(r.origin.y);
  if (!ImageCache::shared().showsInk(texture, px, py, static_cast<int>(std::ceil(r.origin.x + tw)) - px,
                                     static_cast<int>(std::ceil(r.origin.y + th)) - py))
    return false;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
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
  cairo_scale(_cr, size.width / r.size.width, -size.height / r.size.height);
  if (rotated) {
    cairo_translate(_cr, 0, r.size.height);
    cairo_rotate(_cr, -kPi / 2);
  }
  // The frame's own pixels only, padded at its edges, so neighbours in the sheet never bleed in.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(image, r.origin.x, r.origin.y, tw, th);
  cairo_rectangle(_cr, 0, 0, tw, th);
  cairo_clip(_cr);
  auto source = [this, part] {
    cairo_set_source_surface(_cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(_cr), CAIRO_EXTEND_PAD);
  };
  if (look.colour == Rgb::White) {
    source();
    cairo_paint_with_alpha(_cr, look.opacity);
  } else {
    // Tinted: the pixels times the colour, then cut back to the pixels' own alpha.
    cairo_push_group(_cr);
    source();
    cairo_paint(_cr);
    setColour(look.colour, 1);
    cairo_set_operator(_cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_paint(_cr);
    source();
    cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_IN);
    cairo_paint(_cr);
    cairo_pop_group_to_source(_cr);
    cairo_paint_with_alpha(_cr, look.opacity);
  }
  cairo_restore(_cr);
  cairo_surface_destroy(part);
  return true;
}

void KindPainter::paintBox(const Size& size, const Look& look, const std::string& name, bool framed) {
  if (size.width <= 0 || size.height <= 0) return;
  double lineX = 1, lineY = 0;
  cairo_device_to_user_distance(_cr, &lineX, &lineY);
  double line = std::min(std::max(std::hypot(lineX, lineY), 0.01), 4.0) * (framed ? 2 : 1);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  setColour(look.colour, (framed ? 0.3 : 0.12) * look.opacity);
  cairo_fill_preserve(_cr);
  setColour(look.colour, 0.8 * look.opacity);
  cairo_set_line_width(_cr, line);
  cairo_stroke(_cr);
  if (name.empty() || size.width < 8 || size.height < 8) return;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
  float fontSize = std::min(kBoxNameSize, size.height * 0.8f);
  // A long name shrinks to fit the box, down to a size still readable.
  std::vector<TextLine> lines = _text.layout({{name, look.colour}}, fontSize, 0);
  double width = lines.empty() ? 0 : lines.front().width;
  if (width > size.width - 4 && width > 0)
    fontSize = std::max(kBoxNameMinSize, static_cast<float>(fontSize * (size.width - 4) / width));
  TextBox box{size, fontSize, 0, HAlign::Center, VAlign::Center};
  _text.draw({{name, look.colour}}, box, 0.9 * look.opacity);
  cairo_restore(_cr);
}

void KindPainter::paintButton(Node* node, const Look& look) {
  auto* button = static_cast<PushButton*>(node);
  const Size& size = node->contentSize();
  ButtonState state = button->state();
  Node* background = button->background(state);
  if (auto* sprite = dynamic_cast<Sprite*>(background))
    paintImage(sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY(),
               imageName(sprite->texture(), sprite->frame()));
  else if (dynamic_cast<NinePatch*>(background))
    paintBox(size, look, {}, true);
  std::string title = button->title(state);
  if (title.empty()) return;
  TextBox box{size, button->titleSize(state), 0, HAlign::Center, VAlign::Center};
  _text.draw({{title, tinted(button->titleColor(state), look.colour)}}, box, look.opacity);
}

void KindPainter::paintProgress(Node* node, const Look& look) {
  auto* fill = static_cast<ProgressFill*>(node);
  Sprite* sprite = fill->sprite();
  if (!sprite) return;
  const Size& size = node->contentSize();
  double p = fill->percentage() / 100.0;
  if (p <= 0) return;
  Point mid = fill->midpoint();
  cairo_save(_cr);
  if (fill->type() == ProgressType::Bar) {
    Point rate = fill->barChangeRate();
    // Each axis shows (1 - rate) + rate × share of the size, growing out of the midpoint.
    double fx = 1 - rate.x + rate.x * p, fy = 1 - rate.y + rate.y * p;
    cairo_rectangle(_cr, mid.x * (1 - fx) * size.width, mid.y * (1 - fy) * size.height, fx * size.width,
                    fy * size.height);
  } else {
    // Clockwise from twelve o'clock around the midpoint; y is up, so clockwise is negative.
    double cx = mid.x * size.width, cy = mid.y * size.height;
    double radius = std::hypot(size.width, size.height);
    cairo_move_to(_cr, cx, cy);
    cairo_arc_negative(_cr, cx, cy, radius, kPi / 2, kPi / 2 - 2 * kPi * p);
    cairo_close_path(_cr);
  }
  cairo_clip(_cr);
  paintImage(sprite->texture(), sprite->frame(), size, look, sprite->flipX(), sprite->flipY(),
             imageName(sprite->texture(), sprite->frame()));
  cairo_restore(_cr);
}

void KindPainter::paintTextField(Node* node, const Look& look) {
  auto* field = static_cast<TextField*>(node);
  const Size& size = node->contentSize();
  std::string shown = field->text();
  double alpha = look.opacity;
  if (field->inputFlag() == InputFlag::Password) {
    std::string dots;
    for (std::size_t i = utf8::length(shown); i > 0; --i) dots += "\u25CF";
    shown = dots;
  }
  if (shown.empty()) {
    shown = field->placeholder();
    alpha *= 0.6;  // a placeholder shows dimmer than typed text
  }
  if (shown.empty() || size.width <= 2 * kFieldPadding) return;
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, 0, size.width, size.height);
  cairo_clip(_cr);
  cairo_translate(_cr, kFieldPadding, 0);
  TextBox box{Size(size.width - 2 * kFieldPadding, size.height), field->fontSize(), 0, HAlign::Left, VAlign::Center};
  _text.draw({{shown, tinted(field->fontColor(), look.colour)}}, box, alpha);
  cairo_restore(_cr);
}

void KindPainter::paintLabel(Node* node, const Look& look) {
  auto* label = static_cast<FontLabel*>(node);
  std::vector<TextRun> runs;
  if (auto* markup = dynamic_cast<MarkupLabel*>(node))
    runs = TextPainter::markupRuns(markup->spans(), look.colour);
  else
    runs = {{label->text(), look.colour}};
  const Size& dims = label->dimensions();
  // A box sized to the text itself holds it centred; fixed sides use the label's alignment.
  TextBox box{node->contentSize(), label->fontSize(), dims.width > 0 ? dims.width : 0,
              dims.width > 0 ? label->hAlign() : HAlign::Center, dims.height > 0 ? label->vAlign() : VAlign::Center};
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
