/*
 * Parses TMX text into a TmxContents in one pass over the children of the root element. The map's
 * own attributes come first, because layers are compared with its size and object positions are
 * turned over using its pixel height. Tilesets, layers and object groups are then read in file
 * order, each appending to the shared output, while a running tile count spans the layers. The
 * first problem sets the error text and stops the whole read.
 */
#include "engine/map/TmxReader.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/map/TileLayer.h"
#include "engine/map/TmxTileData.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

std::string attribute(const XMLElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? v : "";
}

// A whole number attribute in [min, max]; false when absent or anything else.
bool intAttribute(const XMLElement* e, const char* name, std::int64_t min, std::int64_t max, std::int64_t& out) {
  int64_t v = 0;
  if (e->QueryInt64Attribute(name, &v) != tinyxml2::XML_SUCCESS || v < min || v > max) return false;
  out = v;
  return true;
}

// Nine significant digits are enough for a float to survive the trip through text and back.
std::string formatNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

bool TmxReader::read(const std::string& xml, std::size_t maxTiles, TmxContents& out, std::string& error) {
  // Clears whatever an earlier read left. After a failure the output may be partly filled, so it
  // is only meaningful when the result is true.
  out = TmxContents();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unreadable");
    return false;
  }
  const XMLElement* map = doc.RootElement();
  if (!map || std::strcmp(map->Name(), "map") != 0) {
    error = "the root element is not <map>";
    return false;
  }
  TmxReader reader(maxTiles, out, error);
  return reader.readMap(map);
}

// Returns false so that a caller can record the error and leave in one statement.
bool TmxReader::fail(const std::string& error) {
  _error = error;
  return false;
}

bool TmxReader::readMap(const XMLElement* map) {
  const std::string orientation = attribute(map, "orientation");
  if (orientation == "isometric")
    _out.orientation = TileOrientation::Isometric;
  else if (orientation == "orthogonal")
    _out.orientation = TileOrientation::Orthogonal;
  else
    return fail("orientation \"" + orientation + "\" is not read");
  if (attribute(map, "infinite") == "1") return fail("infinite maps are not read");
  std::int64_t columns = 0, rows = 0, tileWidth = 0, tileHeight = 0;
  if (!intAttribute(map, "width", 1, INT32_MAX, columns) || !intAttribute(map, "height", 1, INT32_MAX, rows))
    return fail("the map size is missing or not positive");
  // Both factors are below 2^31, so the 64-bit product cannot overflow before it is compared.
  if (static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows) > _maxTiles)
    return fail("the map has more than " + std::to_string(_maxTiles) + " tiles");
  if (!intAttribute(map, "tilewidth", 1, INT32_MAX, tileWidth) ||
      !intAttribute(map, "tileheight", 1, INT32_MAX, tileHeight))
    return fail("the tile size is missing or not positive");
  // Must be set before the loop below: readLayer and readGroup take the map's size from here.
  _out.columns = static_cast<int>(columns);
  _out.rows = static_cast<int>(rows);
  _out.tileWidth = static_cast<int>(tileWidth);
  _out.tileHeight = static_cast<int>(tileHeight);

  for (const XMLElement* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* name = e->Name();
    // Stays true for elements of other names, which are skipped.
    bool ok = true;
    if (std::strcmp(name, "tileset") == 0)
      ok = readTileset(e);
    else if (std::strcmp(name, "layer") == 0)
      ok = readLayer(e);
    else if (std::strcmp(name, "objectgroup") == 0)
      ok = readGroup(e);
    if (!ok) return false;
  }
  return true;
}

// Only the first id and the tiles' properties matter here; an external tileset keeps its first id alone.
bool TmxReader::readTileset(const XMLElement* tileset) {
  // The largest gid with the flip bits clear, 0x1FFFFFFF.
  const std::int64_t maxGid = ~TileLayer::kFlipBits;
  std::int64_t firstGid = 0;
  if (!intAttribute(tileset, "firstgid", 1, maxGid, firstGid)) return fail("a tileset has no valid firstgid");
  for (const XMLElement* tile = tileset->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
    std::int64_t id = 0;
    // The upper bound keeps firstGid + id within maxGid, so the sum never reaches the flip bits.
    // With a first gid of 101, tile id 4 becomes gid 105.
    if (!intAttribute(tile, "id", 0, maxGid - firstGid, id)) return fail("a tile of a tileset has no valid id");
    MapProperties props;
    if (!readProperties(tile, props)) return false;
    // Tiles without properties get no entry, which keeps the map small; if a gid turns up twice,
    // the later properties replace the earlier ones.
    if (!props.empty()) _out.tileProperties[static_cast<std::uint32_t>(firstGid + id)] = std::move(props);
  }
  return true;
}

bool TmxReader::readLayer(const XMLElement* layer) {
  TmxContents::Layer read;
  read.name = attribute(layer, "name");
  // Only "0" hides a layer; a missing attribute reads as "" and leaves it visible.
  read.visible = attribute(layer, "visible") != "0";
  // Starting from the map's size lets a layer without width or height pass the comparison, while a
  // malformed value still fails.
  std::int64_t columns = _out.columns, rows = _out.rows;
  if ((layer->Attribute("width") && !intAttribute(layer, "width", 1, INT32_MAX, columns)) ||
      (layer->Attribute("height") && !intAttribute(layer, "height", 1, INT32_MAX, rows)) || columns != _out.columns ||
      rows != _out.rows)
    return fail("layer \"" + read.name + "\" is not the map's size");
  const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // _tiles never exceeds _maxTiles, so the subtraction cannot wrap. With a limit of 1000000 and
  // layers of 600000 tiles, the first leaves 400000 and the second is refused before its data is
  // decoded.
  if (count > _maxTiles - _tiles) return fail("the layers hold more than " + std::to_string(_maxTiles) + " tiles");
  _tiles += count;
  const XMLElement* data = layer->FirstChildElement("data");
  if (!data) return fail("layer \"" + read.name + "\" has no data");
  std::string error;
  if (!TmxTileData::decode(attribute(data, "encoding"), attribute(data, "compression"), data->GetText(), count,
                           read.gids, error))
    return fail("layer \"" + read.name + "\": " + error);
  _out.layers.push_back(std::move(read));
  return true;
}

// Objects in the engine's coordinates: y counted from the map's bottom edge to the object's bottom.
bool TmxReader::readGroup(const XMLElement* group) {
  TmxContents::Group read;
  read.name = attribute(group, "name");
  const double mapHeight = static_cast<double>(_out.rows) * _out.tileHeight;
  for (const XMLElement* object = group->FirstChildElement("object"); object;
       object = object->NextSiblingElement("object")) {
    MapProperties props;
    // Custom properties go in first, so that the object's own name, type, width and height replace
    // any custom property of the same name.
    if (!readProperties(object, props)) return false;
    props.set("name", attribute(object, "name"));
    props.set("type", attribute(object, "type"));
    double x = 0, y = 0, width = 0, height = 0;
    // parseNumber leaves its output alone on failure, so a missing or unreadable size stays 0, as
    // for a point object.
    MapProperties::parseNumber(attribute(object, "width"), width);
    MapProperties::parseNumber(attribute(object, "height"), height);
    props.set("width", formatNumber(width));
    props.set("height", formatNumber(height));
    // A coordinate that is not a number counts as absent.
    if (MapProperties::parseNumber(attribute(object, "x"), x)) props.set("x", formatNumber(x));
    // TMX counts y downward from the top. On a map 320 pixels high, an object at y 64 with height
    // 32 gets 320 - 64 - 32 = 224.
    if (MapProperties::parseNumber(attribute(object, "y"), y)) props.set("y", formatNumber(mapHeight - y - height));
    read.objects.push_back(std::move(props));
  }
  _out.groups.push_back(std::move(read));
  return true;
}

bool TmxReader::readProperties(const XMLElement* element, MapProperties& props) {
  const XMLElement* list = element->FirstChildElement("properties");
  // Having no list is normal and leaves props as they were.
  if (!list) return true;
  for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    if (!name || !*name) return fail("a property has no name");
    const char* value = p->Attribute("value");
    // A value may be written as the element's text instead of an attribute; with neither, the
    // property is kept as empty text.
    if (!value) value = p->GetText();
    props.set(name, value ? value : "");
  }
  return true;
}

}  // namespace engine
