#pragma once

#include "devserver/FrameMode.h"
#include "devserver/Limits.h"
#include "devserver/WorldBuilder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace devserver {

// How a Server is set up; fixed once it starts.
struct ServerOptions {
  // Read-only content: images/ under /img/, web/ under /web/, and the world when it holds a server.json.
  std::filesystem::path dataDir;
  std::optional<WorldBuilder> world;  // a world made in code; wins over the data folder's
  // The client's resource folder, whose tile maps ("Map/Map_<mapId>.tmx", the paths the explore walk is checked
  // against) and function locks ("Json/functionLockConfig.json") a data folder's world reads; empty: the
  // Resources folder of the source tree the server was built from.
  std::filesystem::path clientResources;
  std::filesystem::path stateDir;       // the world's state; empty: nothing persisted
  std::uint16_t port = 0;               // 0 = ephemeral
  std::function<std::int64_t()> nowMs;  // server clock in ms since the epoch; empty = system clock
  int utcOffsetMinutes = 0;             // where the server day (daily resets, energy windows) begins
  // The seed of the draws (gacha cards, lucky-roller prizes, twisted-fate cards); empty: from the clock.
  std::optional<std::uint64_t> drawSeed;
  FrameMode frames = FrameMode::Text;
  GzipMode gzip = GzipMode::WhenAsked;
  Limits limits;
  bool strict = true;  // unhandled and looping requests are failures of stop()
};

}  // namespace devserver
