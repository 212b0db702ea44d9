// Compressed streams from outside: packed data files (Base64 of zlib or gzip) and binary frames.

#include "base/JsonFiles.h"
#include "engine/services/Codec.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Small enough that bombs are cut short quickly, large enough for every seed.
constexpr std::size_t kCap = 1u << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::codec::Bytes out;
  const bool inflated = engine::codec::inflate(data, size, out, kCap);
  fuzzing::require(inflated || out.empty());
  fuzzing::require(out.size() <= kCap);
  if (inflated) {
    // What inflates deflates back to a stream of the same bytes.
    engine::codec::Bytes again;
    const engine::codec::Bytes packed = engine::codec::deflate(out.data(), out.size());
    fuzzing::require(engine::codec::inflate(packed, again, kCap) && again == out);
  }

  // The same bytes as a data file: plain JSON, or Base64 text of a packed stream.
  const std::string path = fuzzing::scratchDir() + "packed.json";
  if (!fuzzing::writeFile(path, fuzzing::text(data, size))) return 0;
  Json::Value value;
  loadJsonFile(path, value);
  return 0;
}
