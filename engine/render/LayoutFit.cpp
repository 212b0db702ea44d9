#include "engine/render/LayoutFit.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>

#include "engine/render/Picture.h"
#include "engine/render/TextPainter.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontLabel.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

// Half a point of slack: Cairo's ink boxes are not whole points.
constexpr double kSlack = 0.5;
const char* const kLocalisationMarker = "@string\\";

bool drawsSomething(const Node* node) {
  if (auto* holder = dynamic_cast<const TextHolder*>(node)) return !holder->text().empty();
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->texture() || sprite->frame();
  return dynamic_cast<const ColorLayer*>(node) || dynamic_cast<const NinePatch*>(node) ||
         dynamic_cast<const PushButton*>(node) || dynamic_cast<const TextField*>(node) ||
         dynamic_cast<const ProgressFill*>(node);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

class Walk {
 public:
  Walk(TextPainter& text, const LayoutFit::Localise& localise) : _text(text), _localise(localise) {}
  void visit(Node* node, const std::string& path) {
    if (!node->isVisible()) return;
    if (drawsSomething(node)) checkPlace(node, path);
    if (auto* label = dynamic_cast<FontLabel*>(node)) checkText(label, path);
    const auto& children = node->children();
    for (std::size_t i = 0; i < children.size(); ++i)
      visit(children[i], path + "/" + children[i]->className() + "[" + std::to_string(i) + "]");
  }
  std::vector<FitFinding> found;

 private:
  void checkPlace(Node* node, const std::string& path) {
    Rect box = node->nodeToWorld().apply(Rect(Point::Zero, node->contentSize()));
    if (box.maxX() < 0 || box.minX() > Picture::kDesignWidth || box.maxY() < 0 || box.minY() > Picture::kDesignHeight)
      found.push_back({path, "lies wholly outside the 640 x 960 screen, at (" + number(box.minX()) + ", " +
                                 number(box.minY()) + ") " + number(box.size.width) + " x " + number(box.size.height)});
  }
  void checkText(FontLabel* label, const std::string& path) {
    const Size& dims = label->dimensions();
    if (dims.width <= 0 && dims.height <= 0) return;
    std::string shown =
        dynamic_cast<MarkupLabel*>(label) ? static_cast<MarkupLabel*>(label)->plainText() : label->text();
    // A localisation key is not the text a player sees; that comes from the tables.
    std::size_t marker = shown.find(kLocalisationMarker);
    if (marker != std::string::npos)
      shown = _localise ? _localise(shown.substr(marker + std::strlen(kLocalisationMarker))) : std::string();
    if (shown.empty()) return;
    std::vector<TextLine> lines = _text.layout({{shown, Rgb::White}}, label->fontSize(), dims.width);
    double widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, _text.inkWidth(line, label->fontSize()));
    if (dims.width > 0 && widest > dims.width + kSlack)
      found.push_back({path, "text \"" + shown + "\" is " + number(widest) + " wide, wider than its dimensions (" +
                                 number(dims.width) + ")"});
    double height = TextMetrics::lineHeight(label->fontSize()) * static_cast<double>(lines.size());
    if (dims.height > 0 && height > dims.height + kSlack)
      found.push_back({path, "text \"" + shown + "\" needs " + std::to_string(lines.size()) + " lines (" +
                                 number(height) + " high), taller than its dimensions (" + number(dims.height) + ")"});
  }
  TextPainter& _text;
  const LayoutFit::Localise& _localise;
};

}  // namespace

std::vector<FitFinding> LayoutFit::check(Node* root, const Localise& localise) {
  if (!root) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  TextPainter text(cr);
  Walk walk(text, localise);
  walk.visit(root, root->className());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return walk.found;
}

}  // namespace engine
