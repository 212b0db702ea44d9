#include "engine/net/ContentDecoder.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Decoded bytes per inflate step.
constexpr uInt kChunk = 16 * 1024;

std::string normalized(const std::string& encoding) {
  std::size_t b = 0, e = encoding.size();
  while (b < e && std::isspace(static_cast<unsigned char>(encoding[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(encoding[e - 1]))) --e;
  std::string out = encoding.substr(b, e - b);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ContentDecoder::~ContentDecoder() {
  if (_started) inflateEnd(&_zs);
}

bool ContentDecoder::decodes(const std::string& encoding) {
  std::string name = normalized(encoding);
  return name == "gzip" || name == "x-gzip" || name == "deflate";
}

bool ContentDecoder::isIdentity(const std::string& encoding) {
  std::string name = normalized(encoding);
  return name.empty() || name == "identity";
}

bool ContentDecoder::start(const std::string& encoding) {
  if (_started || !decodes(encoding)) return false;
  // 32 on top of the window bits: a gzip or a zlib header, whichever the body has.
  _started = inflateInit2(&_zs, 15 + 32) == Z_OK;
  return _started;
}

ContentDecoder::Result ContentDecoder::write(const char* data, std::size_t n, std::vector<std::uint8_t>& out,
                                             std::size_t maxOut) {
  if (!_started) return Result::Bad;
  _zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  _zs.avail_in = static_cast<uInt>(n);
  // Decoded into a chunk of its own and appended: growing the body by a zero-filled step for each piece cost
  // more than the decoding of a small reply.
  Bytef chunk[kChunk];
  while (!_ended) {
    _zs.next_out = chunk;
    _zs.avail_out = kChunk;
    int rc = inflate(&_zs, Z_NO_FLUSH);
    const std::size_t made = kChunk - _zs.avail_out;
    if (made > maxOut - std::min(out.size(), maxOut)) return Result::OverCap;
    out.insert(out.end(), chunk, chunk + made);
    if (rc == Z_STREAM_END) {
      _ended = true;
    } else if (rc == Z_BUF_ERROR) {
      break;  // no progress possible until more comes
    } else if (rc != Z_OK) {
      return Result::Bad;
    }
    // A full chunk may leave output inside zlib even when all the input is taken.
    if (_zs.avail_in == 0 && _zs.avail_out > 0) break;
  }
  return Result::Ok;
}

}  // namespace engine
