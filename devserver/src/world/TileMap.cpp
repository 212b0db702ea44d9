/*
 * Turns a .tmx text into a grid of exit bits plus the tiles that hold instances, and answers which
 * instances a walk reaches from a given one. Parsing goes from tilesets (exits per tile id) to the
 * "Path" layer (exits per tile) to the "Objects" group (instances and names), each step using the
 * one before or the map's size; a malformed part throws. Queries only read the finished maps:
 * nextFrom starts one walk per exit, and walkFrom follows the bits tile by tile.
 */
#include "devserver/src/world/TileMap.h"

#include "devserver/src/crypto/Base64.h"
#include "devserver/src/net/Compression.h"

#include <tinyxml2.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace devserver::world {

namespace {

using tinyxml2::XMLElement;

// One bit each, so a tile's exits add up in one number: "Up/Right" is 1 | 8 = 9.
constexpr unsigned kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
// The top three bits of a tile id in a .tmx file tell how the tile is flipped; the rest is the id
// itself.
constexpr std::uint32_t kFlipBits = 0xE0000000u;
constexpr std::int64_t kMaxSide = 4096;
constexpr int kMaxInstance = 10000;

[[noreturn]] void bad(const std::string& what) { throw std::runtime_error(what); }

// Missing, non-numeric and out-of-range values all throw, so callers can narrow the result without
// a check. With both sides at most 4096 a map has at most 16,777,216 tiles, which fits the index
// arithmetic.
std::int64_t intAttribute(const XMLElement* e, const char* name, std::int64_t min, std::int64_t max) {
  std::int64_t v = 0;
  if (e->QueryInt64Attribute(name, &v) != tinyxml2::XML_SUCCESS || v < min || v > max)
    bad(std::string("<") + e->Name() + "> has no valid \"" + name + "\"");
  return v;
}

// A property's value, from its attribute or its text; empty when absent.
std::string property(const XMLElement* element, const char* wanted) {
  const XMLElement* list = element->FirstChildElement("properties");
  for (const XMLElement* p = list ? list->FirstChildElement("property") : nullptr; p;
       p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    if (!name || std::strcmp(name, wanted) != 0) continue;
    const char* value = p->Attribute("value");
    // A value of several lines is stored as the element's text instead of the attribute.
    if (!value) value = p->GetText();
    return value ? value : "";
  }
  return {};
}

// Words are matched exactly, and an unknown one adds no bit; an empty text gives 0, a tile without
// exits.
unsigned exitsOf(const std::string& directions) {
  unsigned bits = 0;
  std::stringstream in(directions);
  std::string word;
  while (std::getline(in, word, '/')) {
    if (word == "Up") bits |= kUp;
    if (word == "Down") bits |= kDown;
    if (word == "Left") bits |= kLeft;
    if (word == "Right") bits |= kRight;
  }
  return bits;
}

std::vector<std::uint32_t> csvGids(const char* text, std::size_t count) {
  std::vector<std::uint32_t> gids;
  std::stringstream in(text ? text : "");
  std::string cell;
  while (std::getline(in, cell, ',')) {
    std::size_t first = cell.find_first_not_of(" \t\r\n");
    // Blank cells are skipped, so a trailing comma or an empty line does no harm; the count at the
    // end still has to match the map.
    if (first == std::string::npos) continue;
    std::size_t last = cell.find_last_not_of(" \t\r\n");
    cell = cell.substr(first, last - first + 1);
    // Ten digits are enough for 4294967295, the largest 32-bit id, and keep stoull from
    // overflowing.
    if (cell.empty() || cell.size() > 10 || cell.find_first_not_of("0123456789") != std::string::npos)
      bad("the path layer holds \"" + cell.substr(0, 16) + "\", not a tile id");
    gids.push_back(std::uint32_t(std::stoull(cell)));
  }
  if (gids.size() != count) bad("the path layer does not hold one tile id per tile");
  return gids;
}

// The text is indented and wrapped in the XML, so white space goes before decoding. What comes
// out, inflated or not, must be exactly four bytes per tile.
std::vector<std::uint32_t> base64Gids(const char* text, const char* compression, std::size_t count) {
  std::string compact;
  for (const char* c = text ? text : ""; *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) compact += *c;
  auto bytes = crypto::Base64::decode(compact);
  if (!bytes) bad("the path layer is not Base64");
  if (compression && *compression) {
    if (std::strcmp(compression, "zlib") != 0 && std::strcmp(compression, "gzip") != 0)
      bad(std::string("the path layer's compression \"") + compression + "\" is not read");
    bytes = net::inflateCapped(*bytes, count * 4);
    if (!bytes) bad("the path layer does not inflate");
  }
  if (bytes->size() != count * 4) bad("the path layer does not hold one tile id per tile");
  std::vector<std::uint32_t> gids(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + i * 4);
    // Ids are stored low byte first, whatever the host's own order: the bytes 05 00 00 80 give
    // 0x80000005.
    gids[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  }
  return gids;
}

// One lasting empty list, so objectsAt can return a reference for an instance it does not know.
const std::vector<std::string>& noObjects() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace

TileMap TileMap::parse(const std::string& tmx) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(tmx.data(), tmx.size()) != tinyxml2::XML_SUCCESS) bad("not XML");
  const XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "map") != 0) bad("the root element is not <map>");
  TileMap map;
  map._columns = int(intAttribute(root, "width", 1, kMaxSide));
  map._rows = int(intAttribute(root, "height", 1, kMaxSide));
  const double tileWidth = double(intAttribute(root, "tilewidth", 1, kMaxSide));
  const double tileHeight = double(intAttribute(root, "tileheight", 1, kMaxSide));
  const std::size_t count = std::size_t(map._columns) * std::size_t(map._rows);

  // Filled before the layers are read, because a layer holds only ids. A tile's id counts from its
  // set's "firstgid": with firstgid 1, tile 4 is id 5 in the layer.
  std::map<std::uint32_t, unsigned> exitsOfGid;
  for (const XMLElement* set = root->FirstChildElement("tileset"); set; set = set->NextSiblingElement("tileset")) {
    const std::int64_t first = intAttribute(set, "firstgid", 1, kFlipBits - 1);
    for (const XMLElement* tile = set->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
      // The upper bound keeps first + id below the flip bits, so an id can never be mistaken for a
      // flipped one.
      const std::int64_t id = intAttribute(tile, "id", 0, kFlipBits - 1 - first);
      unsigned exits = exitsOf(property(tile, "Direction"));
      if (exits) exitsOfGid[std::uint32_t(first + id)] = exits;
    }
  }

  // Without a "Path" layer every tile keeps 0 and no walk gets anywhere.
  map._exits.assign(count, 0);
  for (const XMLElement* layer = root->FirstChildElement("layer"); layer; layer = layer->NextSiblingElement("layer")) {
    const char* name = layer->Attribute("name");
    if (!name || std::strcmp(name, "Path") != 0) continue;
    const XMLElement* data = layer->FirstChildElement("data");
    if (!data) bad("the path layer has no data");
    const char* encoding = data->Attribute("encoding");
    std::vector<std::uint32_t> gids;
    if (encoding && std::strcmp(encoding, "csv") == 0) {
      gids = csvGids(data->GetText(), count);
    } else if (encoding && std::strcmp(encoding, "base64") == 0) {
      gids = base64Gids(data->GetText(), data->Attribute("compression"), count);
    } else {
      bad("the path layer's encoding is not read");
    }
    for (std::size_t i = 0; i < count; ++i) {
      // The flip bits go first, so 0x80000005 finds the exits of id 5; they are not turned with
      // the picture. An empty cell is 0, which no set can claim since "firstgid" starts at 1.
      auto it = exitsOfGid.find(gids[i] & ~kFlipBits);
      map._exits[i] = it == exitsOfGid.end() ? 0 : it->second;
    }
  }

  // Object positions as the client turns them into tiles (y counted from the map's bottom edge).
  const double mapHeight = double(map._rows) * tileHeight;
  for (const XMLElement* group = root->FirstChildElement("objectgroup"); group;
       group = group->NextSiblingElement("objectgroup")) {
    const char* groupName = group->Attribute("name");
    if (!groupName || std::strcmp(groupName, "Objects") != 0) continue;
    std::vector<std::pair<Tile, std::string>> named;
    for (const XMLElement* object = group->FirstChildElement("object"); object;
         object = object->NextSiblingElement("object")) {
      const double x = object->DoubleAttribute("x", 0), y = object->DoubleAttribute("y", 0);
      const double height = object->DoubleAttribute("height", 0);
      if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(height)) bad("an object has no position");
      const double engineY = mapHeight - y - height;
      // Columns are half a tile wide. With 10 rows of 64 x 32 tiles, an object at x 96, y 64,
      // height 32 has engineY 320 - 64 - 32 = 224, so its column is 96 / 32 = 3 and its row 10 - 7
      // - 1 = 2.
      const Tile tile(int(std::trunc(x / (tileWidth / 2))), map._rows - int(std::trunc(engineY / tileHeight)) - 1);
      const char* objectName = object->Attribute("name");
      const std::string name = objectName ? objectName : "";
      named.emplace_back(tile, name);
      const std::string id = property(object, "instanceID");
      // Five digits at most keep stoi within an int. An object skipped here or by the range check
      // below stays in `named`, so its name still counts for the tile.
      if (id.empty() || id.size() > 5 || id.find_first_not_of("0123456789") != std::string::npos) continue;
      const int instance = std::stoi(id);
      if (instance <= 0 || instance >= kMaxInstance) continue;
      map._tileOf[instance] = tile;
      map._instanceAt[tile] = instance;
      if (name == "Start") map._start = instance;
    }
    // Done after all objects of the group are read, since an object without an instance may stand
    // before the one that gives their common tile its instance.
    for (const auto& [tile, name] : named) {
      auto at = map._instanceAt.find(tile);
      if (at != map._instanceAt.end()) map._objects[at->second].push_back(name);
    }
  }
  return map;
}

const std::vector<std::string>& TileMap::objectsAt(int instance) const {
  auto it = _objects.find(instance);
  return it == _objects.end() ? noObjects() : it->second;
}

// Outside the map there are no exits, which ends a walk that runs over the edge. Tile (3, 2) on a
// map of 10 columns is index 2 * 10 + 3 = 23.
unsigned TileMap::exitsAt(const Tile& tile) const {
  if (tile.first < 0 || tile.second < 0 || tile.first >= _columns || tile.second >= _rows) return 0;
  return _exits[std::size_t(tile.second) * std::size_t(_columns) + std::size_t(tile.first)];
}

// Steps first and looks then, so the starting tile is never taken for a goal. `exit` must be a
// single bit; forks call this again with one bit each and share both sets.
void TileMap::walkFrom(const Tile& from, unsigned exit, std::set<Tile>& seen, std::set<int>& reached) const {
  Tile at = from;
  for (;;) {
    if (exit == kUp) --at.second;
    if (exit == kDown) ++at.second;
    if (exit == kLeft) --at.first;
    if (exit == kRight) ++at.first;
    // Ends loops, and keeps branches that meet again from being walked twice. On a "Left/Right"
    // tile entered from the left, the way back left ends here at once.
    if (!seen.insert(at).second) return;
    auto instance = _instanceAt.find(at);
    if (instance != _instanceAt.end()) {
      reached.insert(instance->second);
      return;
    }
    const unsigned exits = exitsAt(at);
    if (exits == 0) return;
    if (exits != kUp && exits != kDown && exits != kLeft && exits != kRight) {
      // A fork without an instance: each way on.
      for (unsigned bit : {kUp, kDown, kLeft, kRight})
        if (exits & bit) walkFrom(at, bit, seen, reached);
      return;
    }
    // From here the tile's own exit leads: a walk that came in to the right on an "Up" tile goes
    // up next.
    exit = exits;
  }
}

std::set<int> TileMap::nextFrom(int instance) const {
  std::set<int> reached;
  auto tile = _tileOf.find(instance);
  if (tile == _tileOf.end()) return reached;
  const unsigned exits = exitsAt(tile->second);
  for (unsigned bit : {kUp, kDown, kLeft, kRight}) {
    if (!(exits & bit)) continue;
    // Each exit gets a fresh set holding just the starting tile, so a way that circles back ends
    // there and does not block the next exit's way.
    std::set<Tile> seen{tile->second};
    walkFrom(tile->second, bit, seen, reached);
  }
  return reached;
}

}  // namespace devserver::world
