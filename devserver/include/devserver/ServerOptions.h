#pragma once

#include "devserver/FrameMode.h"
#include "devserver/Limits.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace devserver {

// How a Server is set up; fixed once it starts.
struct ServerOptions {
  std::filesystem::path dataDir;  // read-only content: images/ under /img/, web/ under /web/
  std::filesystem::path stateDir;  // empty: nothing persisted
  std::uint16_t port = 0;  // 0 = ephemeral
  std::function<std::int64_t()> nowMs;  // server clock in ms since the epoch; empty = system clock
  FrameMode frames = FrameMode::Text;
  GzipMode gzip = GzipMode::WhenAsked;
  Limits limits;
  bool strict = true;  // unhandled and looping requests are failures of stop()
};

}  // namespace devserver
