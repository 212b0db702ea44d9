#pragma once

#include <cstdint>
#include <string>

// Just enough of an encoded image for the engine to know its format and size.
namespace image_bytes {

inline void be(std::string& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string png(std::uint32_t w, std::uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  be(b, 13, 4);
  b += "IHDR";
  be(b, w, 4);
  be(b, h, 4);
  b += std::string("\x08\x06\x00\x00\x00", 5);
  be(b, 0, 4);  // the CRC is not checked
  return b;
}

inline std::string jpeg(std::uint32_t w, std::uint32_t h) {
  std::string b("\xFF\xD8\xFF\xC0", 4);
  be(b, 17, 2);
  b += '\x08';
  be(b, h, 2);
  be(b, w, 2);
  b += std::string(12, '\0');
  return b;
}

inline std::string tiff() { return std::string("II\x2A\x00\x08\x00\x00\x00", 8); }

}  // namespace image_bytes
