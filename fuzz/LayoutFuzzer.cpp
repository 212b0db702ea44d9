// Layout files (packaged or downloaded): the document reader, then the whole read into nodes with the
// engine's kinds, against the layout fixtures so that frames, textures and included files can be found.
#include "engine/base/RefCounted.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  engine::Files::shared().setResourceRoot(fuzzing::fixturePath("engine/layout"));
  engine::Files::shared().setSearchPaths({fuzzing::scratchDir(), ""});
  engine::Frames::shared().addSheet("UI/kinds.plist");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::text(data, size);
  engine::LayoutDocument doc = engine::LayoutDocument::parse(text);
  doc.forEachNode([](const engine::NodeSpec&) {});

  if (!fuzzing::writeFile(fuzzing::scratchDir() + "Fuzz.ccbi", text)) return 0;
  engine::Retained<engine::RefCounted> owner(new engine::RefCounted());
  owner->release();
  engine::LayoutReader reader;
  reader.read("Fuzz", owner.get());
  engine::ReleasePool::drainCurrent();
  return 0;
}
