/*
 * Draws a tile map as coloured cells, with labelled dots for its objects. tileCentre turns a
 * column and row into map space, and both the cells and the isometric objects are placed through
 * it, so dots line up with tiles. Visible layers, hidden layers and objects are separate passes,
 * meant to run in that order because each paints over the one before. Coordinates are map points
 * with y up, while row 0 is the top row.
 */
#include "engine/render/TilePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/map/TileMap.h"
#include "engine/render/KindPainter.h"
#include "engine/render/TextPainter.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Markers are left out where one map point is drawn smaller than this many pixels: a mini map.
constexpr double kMinMarkerScale = 0.4;
constexpr float kMarkerTextSize = 12;
constexpr double kDotRadius = 5;
// Hidden layers show through what lies under them.
constexpr double kHiddenAlpha = 0.55;

// A colour per gid, far apart for neighbouring gids: hue steps by the golden angle.
Rgb gidColour(std::uint32_t gid) {
  // Example: gid 1 gives 137.508 degrees, so hue is about 2.29 and case 2 makes green strongest,
  // about (80, 178, 109). hue stays below 6, which leaves default for the last sixth.
  double hue = std::fmod(static_cast<double>(gid) * 137.508, 360.0) / 60.0;
  const double s = 0.55, v = 0.7;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto byte = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
  return Rgb{byte(r), byte(g), byte(b)};
}

// Gives the user-space width that covers this many surface pixels: at a scale of 2, one pixel is
// 0.5. Outlines thus keep their thickness at any zoom.
double lineWidth(cairo_t* cr, double pixels) {
  double x = pixels, y = 0;
  cairo_device_to_user_distance(cr, &x, &y);
  return std::hypot(x, y);
}

}  // namespace

const Rgb TilePainter::kMarkerColour{250, 210, 70};

Point TilePainter::tileCentre(const TileMap* map, int column, int row) {
  const double w = map->tileSize().width, h = map->tileSize().height;
  const double columns = map->mapSize().width, rows = map->mapSize().height;
  // Example for a 10 x 10 map of 64 x 32 tiles: tile (0, 0) has its centre at (320, 304), half a
  // tile under the map's top edge at 320. A step in column moves right and down, a step in row
  // left and down.
  if (map->orientation() == TileOrientation::Isometric)
    return Point(static_cast<float>((column - row + rows) * w / 2),
                 static_cast<float>((columns + rows - column - row) * h / 2 - h / 2));
  return Point(static_cast<float>((column + 0.5) * w), static_cast<float>((rows - row - 0.5) * h));
}

void TilePainter::cellPath(const TileMap* map, int column, int row) {
  const double w = map->tileSize().width, h = map->tileSize().height;
  Point c = tileCentre(map, column, row);
  if (map->orientation() == TileOrientation::Isometric) {
    cairo_move_to(_cr, c.x, c.y + h / 2);
    cairo_line_to(_cr, c.x + w / 2, c.y);
    cairo_line_to(_cr, c.x, c.y - h / 2);
    cairo_line_to(_cr, c.x - w / 2, c.y);
    cairo_close_path(_cr);
  } else {
    cairo_rectangle(_cr, c.x - w / 2, c.y - h / 2, w, h);
  }
}

void TilePainter::paintCells(const TileMap* map, const TileLayer* layer, double fillAlpha, const Look& look) {
  const double w = map->tileSize().width, h = map->tileSize().height;
  if (!(w > 0 && h > 0)) return;
  double x1, y1, x2, y2;
  cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
  const double line = lineWidth(_cr, 1);
  for (int row = 0; row < layer->rows(); ++row)
    for (int column = 0; column < layer->columns(); ++column) {
      std::uint32_t gid = layer->gidAt(column, row);
      if (gid == 0) continue;
      Point c = tileCentre(map, column, row);
      if (c.x + w / 2 < x1 || c.x - w / 2 > x2 || c.y + h / 2 < y1 || c.y - h / 2 > y2) continue;  // off the picture
      Rgb colour = gidColour(gid);
      Rgb tinted{static_cast<std::uint8_t>(colour.r * look.colour.r / 255),
                 static_cast<std::uint8_t>(colour.g * look.colour.g / 255),
                 static_cast<std::uint8_t>(colour.b * look.colour.b / 255)};
      cellPath(map, column, row);
      cairo_set_source_rgba(_cr, tinted.r / 255.0, tinted.g / 255.0, tinted.b / 255.0, fillAlpha * look.opacity);
      // The path is kept for the outline, whose stroke then clears it for the next cell.
      cairo_fill_preserve(_cr);
      // Dividing by 510 halves the colour. The outline leaves fillAlpha out, so a hidden layer's
      // cells keep edges as strong as a visible one's.
      cairo_set_source_rgba(_cr, tinted.r / 510.0, tinted.g / 510.0, tinted.b / 510.0, look.opacity);
      cairo_set_line_width(_cr, line);
      cairo_stroke(_cr);
    }
}

void TilePainter::paintLayer(const TileLayer* layer, const Look& look) {
  // Tile size, map size and orientation come from the map, so a layer under any other parent draws
  // nothing.
  if (auto* map = dynamic_cast<const TileMap*>(layer->parent())) paintCells(map, layer, 1, look);
}

void TilePainter::paintHidden(const TileMap* map, const Look& look) {
  for (const TileLayer* layer : map->layers())
    if (!layer->isVisible()) paintCells(map, layer, kHiddenAlpha, look);
}

void TilePainter::paintObjects(const TileMap* map, const Look& look) {
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(_cr, &sx, &sy);
  // This is the length of one map point in pixels: a map at 0.5 in a picture at 0.5 gives 0.25 and
  // shows no markers.
  if (std::hypot(sx, sy) < kMinMarkerScale) return;
  const double tileW = map->tileSize().width, tileH = map->tileSize().height;
  const double rows = map->mapSize().height;
  const bool isometric = map->orientation() == TileOrientation::Isometric;
  if (isometric && !(tileW > 0 && tileH > 0)) return;
  std::map<std::pair<long, long>, int> stacked;  // labels already at a point
  for (const auto& group : map->objectGroups()) {
    for (const MapProperties& object : group->objects()) {
      Point at;
      if (isometric) {
        // The tile an object stands on, by the formula the game reads objects with.
        int column = static_cast<int>(object.getFloat("x") / (tileW / 2));
        // Example: tiles of 64 x 32, 10 rows, an object at (96, 64): column 96 / 32 = 3, row 10 -
        // 2 - 1 = 7. Object y counts up from the bottom while rows count down from the top, hence
        // the subtraction.
        int row = static_cast<int>(rows) - static_cast<int>(object.getFloat("y") / tileH) - 1;
        at = tileCentre(map, column, row);
      } else {
        at = Point(object.getFloat("x") + object.getFloat("width") / 2,
                   object.getFloat("y") + object.getFloat("height") / 2);
      }
      if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
      std::string name = object.getString("name");
      if (name.empty()) name = object.getString("type");
      if (name.empty()) name = group->name();
      // A new point starts at 0. Objects that round to the same whole coordinates share one dot
      // and one stack of labels.
      int& count = stacked[{std::lround(at.x), std::lround(at.y)}];
      if (count == 0) {
        cairo_new_path(_cr);  // text leaves a current point the arc would join
        cairo_arc(_cr, at.x, at.y, kDotRadius, 0, 2 * kPi);
        cairo_set_source_rgba(_cr, kMarkerColour.r / 255.0, kMarkerColour.g / 255.0, kMarkerColour.b / 255.0,
                              look.opacity);
        cairo_fill_preserve(_cr);
        cairo_set_source_rgba(_cr, 0, 0, 0, look.opacity);
        cairo_set_line_width(_cr, lineWidth(_cr, 1));
        cairo_stroke(_cr);
      }
      // Labels of one point stack downwards under its dot.
      std::vector<TextLine> lines = _text.layout({{name, kMarkerColour}}, kMarkerTextSize, 0);
      double width = lines.empty() ? 0 : lines.front().width;
      const double lineHeight = kMarkerTextSize * 1.25;
      // The dot's radius and a gap of 2 come first: for a dot at y 100 the first label spans 93
      // down to 78, the second 78 down to 63.
      double top = at.y - kDotRadius - 2 - count * lineHeight;
      cairo_rectangle(_cr, at.x - width / 2 - 3, top - lineHeight, width + 6, lineHeight);
      cairo_set_source_rgba(_cr, 0, 0, 0, 0.7 * look.opacity);
      cairo_fill(_cr);
      cairo_save(_cr);
      // The text painter works in a box whose bottom-left corner is the origin, so the origin
      // moves to the label's corner until the restore.
      cairo_translate(_cr, at.x - width / 2, top - lineHeight);
      _text.draw({{name, kMarkerColour}},
                 TextBox{Size(static_cast<float>(width), static_cast<float>(lineHeight)), kMarkerTextSize, 0,
                         HAlign::Left, VAlign::Center},
                 look.opacity);
      cairo_restore(_cr);
      ++count;
    }
  }
}

}  // namespace engine
