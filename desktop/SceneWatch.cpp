/*
 * Reports a change of running scene once: check() compares the settled scene with the one it
 * reported last, and gives nothing while a transition runs or no scene does.
 */
#include "desktop/SceneWatch.h"

#include "engine/scene/Stage.h"

namespace desktop {

engine::Scene* SceneWatch::settledScene() {
  engine::Scene* running = engine::Stage::shared().running();
  return dynamic_cast<engine::SceneTransition*>(running) ? nullptr : running;
}

int SceneWatch::settledId() {
  engine::Scene* scene = settledScene();
  // During a transition this is -1, not the incoming scene's tag.
  return scene ? scene->tag() : -1;
}

std::string SceneWatch::screenOf(const engine::Scene* scene) {
  if (!scene) return {};
  const auto& children = scene->children();
  return children.empty() ? scene->className() : children.front()->className();
}

std::optional<EnteredScene> SceneWatch::check() {
  engine::Scene* scene = settledScene();
  if (!scene || (_any && _last.get() == scene)) return std::nullopt;
  _last = scene;
  _any = true;
  return EnteredScene{scene->tag(), screenOf(scene)};
}

}  // namespace desktop
