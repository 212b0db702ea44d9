/*
 * Plays a layout full screen and then hands over to another scene. The layer makes itself the
 * listener of its timelines on entering and starts the intro. The end of the closing timeline and
 * a delayed first tap both lead to skip(), which picks the next scene from the player's passed
 * maps.
 */
#include "battle/OpenShowLayer.h"

#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

engine::Scene* OpenShowLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* show = loadCCB(kLayout))
    scene->addChild(show);
  else
    engine::Log::logf(engine::LogLevel::Error, "game", "opening show missing: %s", kLayout);
  return scene;
}

OpenShowLayer* OpenShowLayer::create() { return engine::makeAutoreleased<OpenShowLayer>(); }

bool OpenShowLayer::init() {
  if (!engine::InputLayer::init()) return false;
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  _tapped = false;
  return true;
}

void OpenShowLayer::onEnter() {
  engine::InputLayer::onEnter();
  if (engine::Timelines* timelines = engine::Timelines::of(this)) {
    timelines->setListener(this);
    if (timelines->has(kIntro)) timelines->run(kIntro);
  }
}

void OpenShowLayer::onExit() {
  // Cleared while the layer is still there, so that the timelines keep no pointer to a listener
  // that has left the stage.
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(nullptr);
  engine::InputLayer::onExit();
}

bool OpenShowLayer::onTouchBegan(engine::Touch*) { return true; }

void OpenShowLayer::onTouchEnded(engine::Touch*) {
  // Only the first tap counts; later ones neither restart the delay nor add a second one.
  if (_tapped) return;
  stopAllMotions();
  after("OpenShowLayer::skip", kSkipDelay, [this](float) { skip(); });
  _tapped = true;
}

void OpenShowLayer::onTimelineCompleted(const std::string& name) {
  // The end of the intro timeline is ignored here: only the one named by kEnding leaves the show.
  if (name == kEnding) skip();
}

void OpenShowLayer::skip() {
  GameManager* manager = GameManager::sharedGameManager();
  // A player who has passed a map has left the opening map.
  if (!User::Self()->getPassedMaps().empty()) {
    manager->replaceSceneWithID(kSceneMainMenu, kTransitionFade);
    return;
  }
  manager->selectMap(kOpeningMap);
  manager->replaceSceneWithID(kSceneExplore, kTransitionFadeBack);
}
