/*
 * Drives a scene change from timeline callbacks. onEnter hides the incoming scene and starts
 * "Begin"; its completion swaps the scenes and starts "End", whose completion finishes the
 * transition. When either timeline is missing, finish() is called directly.
 */
#include "runtime/LoadingScene.h"

#include "base/LoadCCB.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"

LoadingScene* LoadingScene::create(engine::Scene* scene) {
  auto* t = new LoadingScene();
  if (!t->initWith(0, scene)) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

void LoadingScene::onEnter() {
  engine::SceneTransition::onEnter();
  if (in()) in()->setVisible(false);
  if (engine::Node* layer = loadCCB(kLayout)) {
    addChild(layer, 2, kLayoutTag);
    _timelines = engine::Timelines::of(layer);
  }
  if (!_timelines || !_timelines->has("Begin")) {
    // Without its timelines nothing would ever end the transition: hand over at once instead.
    engine::Log::logf(engine::LogLevel::Error, "game", "%s has no \"Begin\" timeline; switching at once", kLayout);
    // Keeps onExit from touching a listener that was not set here.
    _timelines = nullptr;
    finish();
    return;
  }
  _timelines->setListener(this);
  // A timeline already running is left to play on.
  if (_timelines->running().empty()) _timelines->run("Begin");
}

void LoadingScene::onTimelineCompleted(const std::string& name) {
  if (name == "Begin") {
    hideOutShowIn();
    if (_timelines && _timelines->has("End"))
      _timelines->run("End");
    else
      finish();
  } else if (name == "End") {
    finish();
  }
}

void LoadingScene::onExit() {
  engine::SceneTransition::onExit();
  // Detached before the layout child is removed, since the timelines may go with it.
  if (_timelines) _timelines->setListener(nullptr);
  _timelines = nullptr;
  removeChildByTag(kLayoutTag, false);
}
