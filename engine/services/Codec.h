#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Base64 and zlib/gzip streams, for data files stored compressed and for binary frames. Thread-safe.
namespace engine::codec {

using Bytes = std::vector<std::uint8_t>;

// Inflated output past this many bytes is refused unless the caller asks for another cap.
constexpr std::size_t kDefaultInflateCap = 64u << 20;

// Standard alphabet with "=" padding, no line breaks.
std::string base64Encode(const void* data, std::size_t size);
std::string base64Encode(const Bytes& bytes);
std::string base64Encode(const std::string& bytes);

// Whitespace is skipped; any other character outside the alphabet, misplaced padding or a length that is
// not a multiple of four gives no bytes.
Bytes base64Decode(const std::string& text);

// A zlib or a gzip stream, told apart by its header. False, with out empty, for anything else, for a
// stream that is corrupt or cut short, and for output past maxOut.
bool inflate(const void* data, std::size_t size, Bytes& out, std::size_t maxOut = kDefaultInflateCap);
bool inflate(const Bytes& in, Bytes& out, std::size_t maxOut = kDefaultInflateCap);

enum class Format { Zlib, Gzip };
// The whole input as one stream of the given format (fixtures, the local server).
Bytes deflate(const void* data, std::size_t size, Format format = Format::Zlib);
Bytes deflate(const std::string& bytes, Format format = Format::Zlib);

}  // namespace engine::codec
