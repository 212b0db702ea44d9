// The quick reader of reply bodies against jsoncpp: whatever text the quick reader takes, jsoncpp must take too
// and read into the very same value, both the first time and again once the reader has learned its objects'
// shapes.
#include <json/value.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "runtime/JsonValueReader.h"
#include "tests/support/JsonSame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  Json::Value quick;
  if (!JsonValueReader::read(text, size, quick)) return 0;
  Json::Value expected;
  if (!testing_support::jsoncppRead(text, size, expected)) std::abort();
  if (!testing_support::sameJsonValue(quick, expected)) std::abort();
  Json::Value again;
  if (!JsonValueReader::read(text, size, again) || !testing_support::sameJsonValue(again, expected)) std::abort();
  return 0;
}
