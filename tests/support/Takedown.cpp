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

// The stage ended, the release pool and main queue drained, the real clock, the default transports, search
// paths, writable folder, settings, configuration, audio, view, builders and random sequence.
void takeDownEngine() {
  engine::Stage& stage = engine::Stage::shared();
  stage.end();
  // Closures and objects the ended scenes handed on go now, while the test's folders are still named.
  engine::MainQueue::clear();
  engine::ReleasePool::drainCurrent();
  engine::HttpService::shared().setTransport(nullptr);
  engine::WsClient::setTransportFactory({});
  engine::setOpenUrlHook({});
  engine::forgetOpenedUrls();
  engine::App::shared().setLifecycle(nullptr);

  // The engine's own kinds only, as at start-up: tests replace and remove builders, programs add theirs.
  engine::BuilderRegistry& builders = engine::BuilderRegistry::shared();
  for (const std::string& name : builders.classNames()) builders.remove(name);
  builders.addEngineKinds();
  engine::Timers::shared().setTimeScale(1);
  engine::TouchRouter::shared().setDelivery(true);
  engine::Frames::shared().removeUnused();
  engine::Textures::shared().removeUnused();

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
  // Upper layers first: the game lets go of nodes and hooks while the engine under it still stands.
  for (int layer = static_cast<int>(TakedownLayer::Program); layer >= 0; --layer) {
    auto range = steps().equal_range(static_cast<TakedownLayer>(layer));
    for (auto it = range.first; it != range.second; ++it) it->second();
  }
}

}  // namespace testing_support
