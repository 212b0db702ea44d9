#pragma once

#include <optional>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace desktop {

// Notices, after a frame, the game's busy spinner coming onto the running scene and going from it, so the
// transcript shows how long each one stayed and a run can tell one that never ended.
class SpinnerWatch {
 public:
  // "spinner shown" or "spinner gone after 0.40 s" when that changed since the last look; now: game seconds.
  std::optional<std::string> check(double now);
  bool showing() const { return _since.has_value(); }
  double shownSince() const { return _since.value_or(0); }
  // The visible spinner under root, or null.
  static engine::Node* find(engine::Node* root);

 private:
  std::optional<double> _since;
};

}  // namespace desktop
