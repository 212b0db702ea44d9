#include "desktop/SpinnerWatch.h"

#include <cstdio>

#include "desktop/SceneWatch.h"
#include "runtime/CCActivityIndicator.h"

namespace desktop {

engine::Node* SpinnerWatch::find(engine::Node* root) {
  if (!root || !root->isVisible()) return nullptr;
  if (dynamic_cast<CCActivityIndicator*>(root)) return root;
  for (engine::Node* child : root->children())
    if (engine::Node* found = find(child)) return found;
  return nullptr;
}

std::optional<std::string> SpinnerWatch::check(double now) {
  // During a transition the spinner stays as it was: the incoming scene is not the one a player sees yet.
  engine::Scene* scene = SceneWatch::settledScene();
  if (!scene) return std::nullopt;
  const bool shown = find(scene) != nullptr;
  if (shown == showing()) return std::nullopt;
  if (shown) {
    _since = now;
    return std::string("spinner shown");
  }
  char text[64];
  std::snprintf(text, sizeof text, "spinner gone after %.2f s", now - *_since);
  _since.reset();
  return std::string(text);
}

}  // namespace desktop
