// Any JSON as a battle script ("fightMsg"): replayed headless on scene 9 to its end or a frame cap, over the
// packaged battle layouts and the local server's tables.
#include <json/reader.h>

#include <memory>

#include "battle/BattleScene.h"
#include "engine/base/RefCounted.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "tests/classes/battle/HeadlessReplay.h"
#include "tests/classes/battle/PackageTables.h"

namespace {

// At speed 6 an action that never calls back takes about 64 frames; the cap leaves room for a few dozen.
constexpr int kFrameCap = 3000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  battle_testing::useResources(VALEMOOR_SOURCE_DIR, fuzzing::scratchDir());
  engine::Files::shared().setWritablePath(fuzzing::scratchDir());
  battle_testing::loadPackageTables(VALEMOOR_SOURCE_DIR);
  engine::Settings::shared().setInt("BattleSpeed_0", 6);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = 256;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value script;
  const char* text = reinterpret_cast<const char*>(data);
  if (!reader->parse(text, text + size, &script, nullptr)) return 0;
  HeadlessReplay::run(script, kFrameCap);
  engine::ReleasePool::drainCurrent();
  return 0;
}
