/*
 * Converts bytes to and from Base64 text and compressed streams, all in memory. Both zlib
 * directions run the same loop: refill the input, let zlib fill a 64 KiB stack chunk, append what
 * it produced, and repeat until the stream ends. inflate() picks the format from the first two
 * bytes before zlib is set up. The functions share no changing state, so calls on different
 * threads don't affect each other.
 */
#include "engine/services/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine::codec {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for "=" too, which is how base64Decode refuses padding in the wrong place.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool isGzip(const std::uint8_t* p, std::size_t size) { return size >= 2 && p[0] == 0x1f && p[1] == 0x8b; }

bool isZlib(const std::uint8_t* p, std::size_t size) {
  // The low four bits name the method and the high four the window size, at most 7 for 32 KiB. The
  // two bytes read as one big-endian number must divide by 31: 0x78 0x9c is 30876, or 31 * 996.
  return size >= 2 && (p[0] & 0x0f) == Z_DEFLATED && (p[0] >> 4) <= 7 && ((p[0] << 8) | p[1]) % 31 == 0;
}

}  // namespace

std::string base64Encode(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    // Up to three bytes fill 24 bits from the top, and absent ones stay zero. A lone "M" (0x4D)
    // gives 0x4D0000, whose first two sextets are 19 and 16, so the result is "TQ==".
    std::uint32_t n = std::uint32_t(p[i]) << 16;
    if (i + 1 < size) n |= std::uint32_t(p[i + 1]) << 8;
    if (i + 2 < size) n |= p[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < size ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::string base64Encode(const Bytes& bytes) { return base64Encode(bytes.data(), bytes.size()); }
std::string base64Encode(const std::string& bytes) { return base64Encode(bytes.data(), bytes.size()); }

Bytes base64Decode(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!isSpace(c)) clean += c;
  if (clean.size() % 4 != 0) return {};
  Bytes out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    bool last = i + 4 == clean.size();
    int pad = 0;
    // Padding is recognised in the last group alone; "TQ==" has pad 2 and yields one byte, "TWE="
    // has pad 1 and yields two.
    if (last && clean[i + 3] == '=') pad = clean[i + 2] == '=' ? 2 : 1;
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded places add zero bits, which keeps the real bytes at the top of n for the shifts
      // below.
      int v = k >= 4 - pad ? 0 : sextet(clean[i + k]);
      if (v < 0) return {};
      n = (n << 6) | std::uint32_t(v);
    }
    out.push_back(std::uint8_t(n >> 16));
    if (pad < 2) out.push_back(std::uint8_t(n >> 8));
    if (pad < 1) out.push_back(std::uint8_t(n));
  }
  return out;
}

bool inflate(const void* data, std::size_t size, Bytes& out, std::size_t maxOut) {
  out.clear();
  const auto* in = static_cast<const std::uint8_t*>(data);
  // Adding 16 to the window bits makes zlib expect a gzip wrapper; 0 is this function's own mark
  // for neither format.
  int windowBits = isGzip(in, size) ? 16 + MAX_WBITS : isZlib(in, size) ? MAX_WBITS : 0;
  if (windowBits == 0) return false;
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) return false;
  std::uint8_t chunk[64 * 1024];
  std::size_t remaining = size;
  zs.next_in = const_cast<Bytef*>(in);
  int ret = Z_OK;
  bool ok = false;
  while (true) {
    // avail_in may be narrower than size_t, so large input goes in slices; zlib moves next_in on
    // by itself.
    if (zs.avail_in == 0 && remaining > 0) {
      zs.avail_in = uInt(std::min<std::size_t>(remaining, UINT_MAX));
      remaining -= zs.avail_in;
    }
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    ret = ::inflate(&zs, Z_NO_FLUSH);
    std::size_t produced = sizeof chunk - zs.avail_out;
    // Tested before the append, so out doesn't grow past maxOut; the partial output is dropped
    // below.
    if (out.size() + produced > maxOut) break;
    out.insert(out.end(), chunk, chunk + produced);
    if (ret == Z_STREAM_END) {
      ok = true;
      break;
    }
    if (ret != Z_OK) break;  // corrupt, or cut short (no progress possible)
  }
  inflateEnd(&zs);
  if (!ok) out.clear();
  return ok;
}

bool inflate(const Bytes& in, Bytes& out, std::size_t maxOut) { return inflate(in.data(), in.size(), out, maxOut); }

Bytes deflate(const void* data, std::size_t size, Format format) {
  z_stream zs{};
  int windowBits = format == Format::Gzip ? 16 + MAX_WBITS : MAX_WBITS;
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out;
  std::uint8_t chunk[64 * 1024];
  const auto* in = static_cast<const std::uint8_t*>(data);
  std::size_t remaining = size;
  zs.next_in = const_cast<Bytef*>(in);
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    if (zs.avail_in == 0 && remaining > 0) {
      zs.avail_in = uInt(std::min<std::size_t>(remaining, UINT_MAX));
      remaining -= zs.avail_in;
    }
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    // Z_FINISH starts as soon as the last slice is handed over and repeats until zlib has flushed
    // everything. Empty input goes straight to it and gives a valid empty stream.
    ret = ::deflate(&zs, remaining == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (ret == Z_STREAM_ERROR) {
      out.clear();
      break;
    }
    out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
  }
  deflateEnd(&zs);
  return out;
}

Bytes deflate(const std::string& bytes, Format format) { return deflate(bytes.data(), bytes.size(), format); }

}  // namespace engine::codec
