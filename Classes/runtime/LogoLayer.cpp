#include "runtime/LogoLayer.h"

#include "base/LoadCCB.h"
#include "runtime/GameManager.h"

engine::Scene* LogoLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Node* logo = loadCCB(kLayout);
  // Without its layout the logo is blank, but start-up must still move on to the login screen.
  if (!dynamic_cast<LogoLayer*>(logo)) logo = create();
  scene->addChild(logo);
  return scene;
}

LogoLayer* LogoLayer::create() { return engine::makeAutoreleased<LogoLayer>(); }

bool LogoLayer::init() { return engine::InputLayer::init(); }

void LogoLayer::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  after("LogoLayer::next", kShowSeconds, [this](float) { next(); });
}

void LogoLayer::next() { GameManager::sharedGameManager()->replaceSceneWithID(kSceneLogin, kTransitionFade); }
