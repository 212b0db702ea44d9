#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The tile data of one TMX layer: CSV, or Base64 of little-endian 32-bit gids, optionally zlib or gzip
// compressed. The data must hold exactly the expected number of gids; inflating stops past that size.
class TmxTileData {
 public:
  // encoding and compression are the attributes as written ("" when absent). False, with error set, for
  // anything else.
  static bool decode(const std::string& encoding, const std::string& compression, const char* text, std::size_t count,
                     std::vector<std::uint32_t>& gids, std::string& error);

 private:
  static bool decodeCsv(const char* text, std::size_t count, std::vector<std::uint32_t>& gids, std::string& error);
  static bool decodeBase64(const std::string& compression, const char* text, std::size_t count,
                           std::vector<std::uint32_t>& gids, std::string& error);
};

}  // namespace engine
