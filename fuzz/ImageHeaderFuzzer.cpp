// Pictures downloaded from the image address: their format and pixel size come from the first bytes.
#include <vector>

#include "engine/ui/ImageHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  engine::ImageHeader::detect(bytes);
  engine::Size pixels;
  engine::ImageHeader::pixelSize(bytes, pixels);
  return 0;
}
