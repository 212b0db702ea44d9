#pragma once

#include <cstddef>

namespace devserver {

// How the server frames its socket messages: JSON text, or the JSON compressed into a binary frame.
class FrameMode {
 public:
  enum class Kind { Text, Zlib, Gzip, ZlibOver };

  static const FrameMode Text;
  static const FrameMode Zlib;  // RFC 1950 header
  static const FrameMode Gzip;  // gzip header
  // Text up to `bytes` of JSON, zlib binary above.
  static FrameMode ZlibOver(std::size_t bytes) { return FrameMode(Kind::ZlibOver, bytes); }

  Kind kind() const { return _kind; }
  std::size_t threshold() const { return _threshold; }

 private:
  constexpr FrameMode(Kind kind, std::size_t threshold) : _kind(kind), _threshold(threshold) {}
  Kind _kind;
  std::size_t _threshold;
};

inline const FrameMode FrameMode::Text{FrameMode::Kind::Text, 0};
inline const FrameMode FrameMode::Zlib{FrameMode::Kind::Zlib, 0};
inline const FrameMode FrameMode::Gzip{FrameMode::Kind::Gzip, 0};

// When HTTP replies are gzip-encoded.
enum class GzipMode { Never, WhenAsked, Always };

}  // namespace devserver
