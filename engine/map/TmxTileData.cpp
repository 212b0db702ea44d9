/*
 * Decodes a layer's tile data into gids, choosing the CSV or Base64 path from the encoding
 * attribute. Both paths accept only data that yields exactly the count asked for, and flip bits
 * pass through unchanged. On failure gids may hold a partial result, so callers must check the
 * return value first.
 */
#include "engine/map/TmxTileData.h"

#include <cctype>

#include "engine/services/Codec.h"

namespace engine {

bool TmxTileData::decode(const std::string& encoding, const std::string& compression, const char* text,
                         std::size_t count, std::vector<std::uint32_t>& gids, std::string& error) {
  gids.clear();
  // CSV with a compression named falls through to the error below. Absent text is read as an empty
  // string.
  if (encoding == "csv" && compression.empty()) return decodeCsv(text ? text : "", count, gids, error);
  if (encoding == "base64") return decodeBase64(compression, text ? text : "", count, gids, error);
  error = "tile data encoding \"" + encoding + "\"" +
          (compression.empty() ? std::string() : " with compression \"" + compression + "\"") + " is not read";
  return false;
}

bool TmxTileData::decodeCsv(const char* text, std::size_t count, std::vector<std::uint32_t>& gids, std::string& error) {
  gids.reserve(count);
  const char* p = text;
  auto skipBlanks = [&p] {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  };
  skipBlanks();
  while (*p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
      error = "tile data is not a list of numbers";
      return false;
    }
    std::uint64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      value = value * 10 + static_cast<std::uint64_t>(*p - '0');
      // Checked after each digit: value is at most 0xFFFFFFFF before the next one, so multiplying
      // by 10 cannot overflow 64 bits.
      if (value > 0xFFFFFFFFu) {
        error = "a tile id is out of range";
        return false;
      }
      ++p;
    }
    // Checked before the append, so a list that is too long stops here without growing past the
    // reserved space.
    if (gids.size() == count) {
      error = "tile data holds more tiles than the layer";
      return false;
    }
    gids.push_back(static_cast<std::uint32_t>(value));
    skipBlanks();
    // A number must be followed by a comma or the end: "1, 2" passes, while "1 2" and "1,2," fail.
    if (*p == ',') {
      ++p;
      skipBlanks();
      if (!*p) {
        error = "tile data ends in a comma";
        return false;
      }
    } else if (*p) {
      error = "tile data is not a list of numbers";
      return false;
    }
  }
  if (gids.size() != count) {
    error = "tile data holds " + std::to_string(gids.size()) + " tiles, the layer " + std::to_string(count);
    return false;
  }
  return true;
}

bool TmxTileData::decodeBase64(const std::string& compression, const char* text, std::size_t count,
                               std::vector<std::uint32_t>& gids, std::string& error) {
  if (!compression.empty() && compression != "zlib" && compression != "gzip") {
    error = "tile data compression \"" + compression + "\" is not read";
    return false;
  }
  const std::size_t expected = count * 4;
  codec::Bytes bytes = codec::base64Decode(text);
  if (bytes.empty()) {
    error = "tile data is not Base64";
    return false;
  }
  if (!compression.empty()) {
    codec::Bytes inflated;
    // One byte past the expected size is enough to tell data that is too long.
    if (!codec::inflate(bytes, inflated, expected + 1)) {
      error = "tile data does not inflate to the layer's size";
      return false;
    }
    bytes.swap(inflated);
  }
  // The loop below indexes four bytes per gid and relies on this exact match.
  if (bytes.size() != expected) {
    error = "tile data holds " + std::to_string(bytes.size()) + " bytes, the layer " + std::to_string(expected);
    return false;
  }
  gids.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* b = &bytes[i * 4];
    // Joining the bytes by hand gives the same gid on any host byte order: 05 00 00 80 becomes
    // 0x80000005. The casts come before the shifts so that a high top byte does not land in a
    // signed int's sign bit.
    gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
              static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  return true;
}

}  // namespace engine
