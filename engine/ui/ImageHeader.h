#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Image formats by the codes the game passes.
enum class ImageFormat { Jpeg = 0, Png = 1, Tiff = 2, Unknown = 5 };

// What the first bytes of an encoded image say: its format and, for PNG and JPEG, its pixel size.
class ImageHeader {
 public:
  // The format whose signature starts the bytes; Unknown when none does.
  static ImageFormat detect(const std::vector<std::uint8_t>& bytes);
  // The pixel size from a PNG header or a JPEG frame header; false when the bytes do not hold one.
  static bool pixelSize(const std::vector<std::uint8_t>& bytes, Size& out);

 private:
  static bool pngSize(const std::vector<std::uint8_t>& bytes, Size& out);
  static bool jpegSize(const std::vector<std::uint8_t>& bytes, Size& out);
};

}  // namespace engine
