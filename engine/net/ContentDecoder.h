#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes an HTTP body sent in a Content-Encoding of gzip or deflate, piece by piece as it arrives, straight into
// the body, and tells whether the compressed stream ended: a body cut short decodes to a prefix of the right
// bytes, which only the missing end gives away. One body per decoder; used by one thread at a time.
class ContentDecoder {
 public:
  enum class Result { Ok, Bad, OverCap };

  ContentDecoder() = default;
  ~ContentDecoder();
  ContentDecoder(const ContentDecoder&) = delete;
  ContentDecoder& operator=(const ContentDecoder&) = delete;

  // True for a Content-Encoding value (any case, spaces around) that start() takes.
  static bool decodes(const std::string& encoding);
  // True for a value that leaves the body as it is: none or "identity".
  static bool isIdentity(const std::string& encoding);
  // Starts on a body in `encoding`; false when it is not one decodes() takes or zlib cannot start.
  bool start(const std::string& encoding);
  // Appends the decoded form of the next n bytes to `out`, which must stay within maxOut bytes in all. Bytes
  // after the end of the compressed stream are dropped.
  Result write(const char* data, std::size_t n, std::vector<std::uint8_t>& out, std::size_t maxOut);
  // The compressed stream has ended.
  bool ended() const { return _ended; }

 private:
  z_stream _zs{};
  bool _started = false;
  bool _ended = false;
};

}  // namespace engine
