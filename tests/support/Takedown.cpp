#include "tests/support/Takedown.h"

#include <map>

#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "engine/base/RefCounted.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/net/HttpService.h"
#include "engine/net/WsClient.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/Settings.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"

namespace testing_support {
namespace {

std::multimap<TakedownLayer, std::function<void()>>& steps() {
  static auto* registered = new std::multimap<TakedownLayer, std::function<void()>>();
  return *registered;
}

// The run ends first, while every layer still holds what the test left: the calls in flight fail (as they
// would when the network goes, so that what waits for them lets go), the stage ends (its scenes exit and are
// cleaned up), then every timer, every closure handed to the main thread and every later call is dropped
// (what the exits scheduled among them), and the frame's pool drained.
void endTheRun() {
  engine::HttpService::shared().cancelAll();
  engine::Stage::shared().end();
  engine::Timers::shared().clear();
  engine::MainQueue::clear();
  engine::HttpService::shared().setTransport(nullptr);
  engine::ReleasePool::drainCurrent();
}

// The engine as at start-up: the real clock, the default transports, no search paths, writable folder,
// settings or configuration, the engine's own builders, quiet audio, the default view and random sequence.
void takeDownEngine() {
  engine::WsClient::setTransportFactory({});
  engine::setOpenUrlHook({});
  engine::forgetOpenedUrls();
  engine::App::shared().reset();
  engine::Timers::shared().setTimeScale(1);
  engine::TouchRouter::shared().setDelivery(true);
  engine::Frames::shared().removeUnused();
  engine::Textures::shared().removeUnused();

  // Tests replace and remove builders, programs add theirs.
  engine::BuilderRegistry& builders = engine::BuilderRegistry::shared();
  for (const std::string& name : builders.classNames()) builders.remove(name);
  builders.addEngineKinds();

  engine::Audio& audio = engine::Audio::shared();
  audio.stopMusic();
  audio.stopAllEffects();
  audio.resumeAllEffects();
  audio.setMusicVolume(1);
  audio.setEffectsVolume(1);
  audio.clearCalls();

  engine::Files& files = engine::Files::shared();
  files.setResourceRoot("");
  files.setSearchPaths({});
  files.setWritablePath("");
  engine::Settings::shared().reloadFromDisk();
  engine::AppConfig::shared().clear();

  engine::View& view = engine::View::shared();
  view.setFrameSize(640, 960);
  view.setDesignFixedWidth(640, 960);
  view.setDpi(160);
  view.setContentScale(1);

  engine::Clock::useSystem();
  engine::Random::shared().seed(0x1234ABCD);
}

const bool kEngineRegistered = (addTakedown(TakedownLayer::Engine, takeDownEngine), true);

}  // namespace

void addTakedown(TakedownLayer layer, std::function<void()> step) { steps().emplace(layer, std::move(step)); }

void runTakedown() {
  endTheRun();
  // Upper layers first: the game lets go of its records while the engine under it still stands.
  for (int layer = static_cast<int>(TakedownLayer::Program); layer >= 0; --layer) {
    auto range = steps().equal_range(static_cast<TakedownLayer>(layer));
    for (auto it = range.first; it != range.second; ++it) it->second();
  }
}

}  // namespace testing_support
