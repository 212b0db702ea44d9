#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvask {

// The running state of one RFC 1321 digest.
struct MD5Context {
  std::uint32_t state[4];
  std::uint64_t bitCount;
  unsigned char buffer[64];
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const void* data, std::size_t length);
// Writes the 16-byte digest and wipes the context.
void MD5Final(unsigned char digest[16], MD5Context* context);

}  // namespace tolvask
