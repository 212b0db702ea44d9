#include "devserver/src/net/Compression.h"

#include <zlib.h>

namespace devserver::net {

namespace {

constexpr int kZlibWindow = 15;
constexpr int kGzipWindow = 15 + 16;
constexpr int kDetectWindow = 15 + 32;

// A deflate stream kept by each thread and reset for each use. Its state is some 270 KB: taken and given back for
// every reply, it made the allocator hand the pages back to the system each time, which stops every thread of the
// process to flush its address cache.
class Deflater {
 public:
  explicit Deflater(int windowBits)
      : _ready(deflateInit2(&_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK) {}
  ~Deflater() {
    if (_ready) deflateEnd(&_zs);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  std::string deflate(const std::string& data) {
    if (!_ready || deflateReset(&_zs) != Z_OK) return {};
    std::string out;
    out.resize(deflateBound(&_zs, static_cast<uLong>(data.size())) + 32);
    _zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    _zs.avail_in = static_cast<uInt>(data.size());
    _zs.next_out = reinterpret_cast<Bytef*>(out.data());
    _zs.avail_out = static_cast<uInt>(out.size());
    const int rc = ::deflate(&_zs, Z_FINISH);
    out.resize(_zs.total_out);
    return rc == Z_STREAM_END ? out : std::string();
  }

 private:
  z_stream _zs{};
  const bool _ready;
};

std::string deflateWith(const std::string& data, int windowBits) {
  // Each made on its first use by a thread.
  if (windowBits == kGzipWindow) {
    thread_local Deflater gzip(kGzipWindow);
    return gzip.deflate(data);
  }
  thread_local Deflater zlib(kZlibWindow);
  return zlib.deflate(data);
}

}  // namespace

std::string gzipBytes(const std::string& data) { return deflateWith(data, kGzipWindow); }

std::string zlibBytes(const std::string& data) { return deflateWith(data, kZlibWindow); }

std::optional<std::string> inflateCapped(const std::string& data, std::size_t cap, bool* overCap) {
  if (overCap) *overCap = false;
  z_stream zs{};
  if (inflateInit2(&zs, kDetectWindow) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    std::size_t produced = sizeof chunk - zs.avail_out;
    if (out.size() + produced > cap) {
      if (overCap) *overCap = true;
      rc = Z_BUF_ERROR;
      break;
    }
    out.append(chunk, produced);
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) break;  // input ended before the stream did
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace devserver::net
