#pragma once

#include <cstddef>
#include <string>

#include "engine/map/TmxContents.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

// Reads the text of a TMX file into its contents, checking sizes before anything is decoded: at most
// maxTiles tiles over all layers, each layer the map's size.
class TmxReader {
 public:
  static bool read(const std::string& xml, std::size_t maxTiles, TmxContents& out, std::string& error);

 private:
  TmxReader(std::size_t maxTiles, TmxContents& out, std::string& error)
      : _maxTiles(maxTiles), _out(out), _error(error) {}
  bool readMap(const tinyxml2::XMLElement* map);
  bool readTileset(const tinyxml2::XMLElement* tileset);
  bool readLayer(const tinyxml2::XMLElement* layer);
  bool readGroup(const tinyxml2::XMLElement* group);
  // The <properties> child of element into props; false for a property without a name.
  bool readProperties(const tinyxml2::XMLElement* element, MapProperties& props);
  bool fail(const std::string& error);

  std::size_t _maxTiles;
  std::size_t _tiles = 0;
  TmxContents& _out;
  std::string& _error;
};

}  // namespace engine
