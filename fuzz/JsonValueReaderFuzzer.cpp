// The quick reader of reply bodies against jsoncpp: whatever text the quick reader takes, jsoncpp must take too
// and read into the very same value, both the first time and again once the reader has learned its objects'
// shapes, and read over a value of its own shapes or of others.
#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/JsonValueReader.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/JsonSame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

namespace {

// Objects and arrays of several shapes, some of them the seeds'.
const Json::Value& others() {
  static const Json::Value value = [] {
    const char text[] = R"({"errorCode":{"code":0,"desc":""},"role":{"id":1,"name":"a","gold":2,"list":[1,2,3]},)"
                        R"("id":[{"id":1,"name":"b"},{"id":2,"name":"c"}],"name":{"code":1,"desc":"x"}})";
    Json::Value read;
    if (!JsonValueReader::read(text, std::strlen(text), read)) std::abort();
    return read;
  }();
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  Json::Value quick;
  if (!JsonValueReader::read(text, size, quick)) return 0;
  Json::Value expected;
  if (!testing_support::jsoncppRead(text, size, expected)) std::abort();
  if (!testing_support::sameJsonValue(quick, expected)) std::abort();
  Json::Value again;
  if (!JsonValueReader::read(text, size, again) || !testing_support::sameJsonValue(again, expected)) std::abort();
  for (Json::Value over : {quick, others(), others()["role"], others()["id"]}) {
    if (!JsonValueReader::readOver(text, size, over) || !testing_support::sameJsonValue(over, expected)) std::abort();
  }
  return 0;
}
