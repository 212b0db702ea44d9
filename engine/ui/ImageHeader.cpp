/*
 * Recognises an image by its leading bytes and reads its pixel size without decoding it. pixelSize
 * asks detect for the format, then hands over to the PNG or JPEG reader, which relies on the
 * signature having matched. Each read is preceded by a length check, and out is set only on
 * success.
 */
#include "engine/ui/ImageHeader.h"

#include <cstring>

namespace engine {
namespace {

const std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
const std::uint8_t kTiffLittle[] = {'I', 'I', 0x2A, 0x00};
const std::uint8_t kTiffBig[] = {'M', 'M', 0x00, 0x2A};

template <std::size_t N>
bool startsWith(const std::vector<std::uint8_t>& bytes, const std::uint8_t (&sig)[N]) {
  return bytes.size() >= N && std::memcmp(bytes.data(), sig, N) == 0;
}

// Most significant byte first. The caller must have checked that at + 3 is within the bytes.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::uint32_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 8) | b[at + 1];
}

bool isFrameMarker(std::uint8_t m) {
  // SOF0-SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

ImageFormat ImageHeader::detect(const std::vector<std::uint8_t>& bytes) {
  if (startsWith(bytes, kPng)) return ImageFormat::Png;
  if (startsWith(bytes, kJpeg)) return ImageFormat::Jpeg;
  if (startsWith(bytes, kTiffLittle) || startsWith(bytes, kTiffBig)) return ImageFormat::Tiff;
  return ImageFormat::Unknown;
}

bool ImageHeader::pixelSize(const std::vector<std::uint8_t>& bytes, Size& out) {
  switch (detect(bytes)) {
    case ImageFormat::Png:
      return pngSize(bytes, out);
    case ImageFormat::Jpeg:
      return jpegSize(bytes, out);
    default:
      return false;
  }
}

bool ImageHeader::pngSize(const std::vector<std::uint8_t>& bytes, Size& out) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
  // The width follows 8 signature bytes, 4 of length and 4 of type; the height ends at byte 23,
  // hence the minimum of 24.
  std::uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  out = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

bool ImageHeader::jpegSize(const std::vector<std::uint8_t>& bytes, Size& out) {
  // Skips the two-byte start marker, which detect has already matched.
  std::size_t i = 2;
  while (i + 1 < bytes.size()) {
    if (bytes[i] != 0xFF) return false;
    std::uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // At the end of the image or the start of scan data, no frame header has been found, so the
    // search stops.
    if (marker == 0xD9 || marker == 0xDA || i + 2 > bytes.size()) return false;
    std::uint32_t length = be16(bytes, i);
    // The length counts its own two bytes; a value of 0 would also leave i where it is.
    if (length < 2) return false;
    if (isFrameMarker(marker)) {
      if (length < 7 || i + 7 > bytes.size()) return false;
      // After the two length bytes comes one precision byte, then height before width, two bytes
      // each.
      std::uint32_t h = be16(bytes, i + 3), w = be16(bytes, i + 5);
      if (w == 0 || h == 0) return false;
      out = Size(static_cast<float>(w), static_cast<float>(h));
      return true;
    }
    // From the length field this lands on the next marker: a segment whose length field is at 4
    // and holds 16 continues at 20.
    i += length;
  }
  return false;
}

}  // namespace engine
