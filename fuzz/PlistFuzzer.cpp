// Property lists from files: the application configuration and the sprite-sheet descriptions (packaged or
// downloaded), read by the property-list reader and then by their users.
#include "engine/base/RefCounted.h"
#include "engine/services/AppConfig.h"
#include "engine/services/PlistValue.h"
#include "engine/ui/Frames.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Reads every value in every typed way.
void walk(const engine::PlistValue& value) {
  value.asString();
  value.asInteger();
  value.asReal();
  value.asBoolean();
  value["frames"];
  for (const engine::PlistValue& item : value.items()) walk(item);
  for (const auto& [key, member] : value.members()) walk(member);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::text(data, size);
  std::string error;
  walk(engine::PlistValue::parse(text, &error));
  engine::Rect rect;
  engine::Frames::parseRect(text, rect);

  const std::string path = fuzzing::scratchDir() + "sheet.plist";
  if (!fuzzing::writeFile(path, text)) return 0;
  engine::AppConfig::shared().load(path);
  engine::AppConfig::shared().keys();
  engine::Frames::shared().addSheet(path);
  engine::Frames::shared().removeSheet(path);
  engine::Frames::shared().removeUnused();
  engine::ReleasePool::drainCurrent();
  return 0;
}
