/*
 * Bridges calls from Java threads to state owned by the main thread. The zone and cluster ids go
 * through a mutex-guarded copy that refresh() writes and the getters read, while the channel
 * getters ask HttpHost directly. start() and stop() switch the per-frame refresh on and off.
 */
#include "runtime/NativeHelper.h"

#include <mutex>

#include "base/StringUtil.h"
#include "data/User.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Timers.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"

namespace {

// The copies the getters hand out, written on the main thread.
struct Copies {
  std::mutex mutex;
  std::string zoneId = "0";
  std::string clusterId = "0";
};

Copies& copies() {
  static Copies* c = new Copies();  // kept until exit: Java threads may still ask
  return *c;
}

// The timer's target for the per-frame refresh.
class RefreshTarget : public engine::RefCounted {};

constexpr const char* kRefreshTimer = "NativeHelper::refresh";

// start() and stop() must name the same target and key, or the cancel would not find the timer.
RefreshTarget* refreshTarget() {
  static RefreshTarget* target = new RefreshTarget();  // kept until exit
  return target;
}

std::string copyOf(std::string Copies::*member) {
  // Must come before the lock below: refresh() takes the same mutex, which is not recursive. Other
  // threads skip it and get the last copy.
  if (engine::MainQueue::isMainThread()) NativeHelper::refresh();
  Copies& c = copies();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.*member;
}

}  // namespace

void NativeHelper::returnToLoginScene() {
  engine::MainQueue::post([] { GameManager::sharedGameManager()->returnToLogin(); });
}

std::string NativeHelper::getZoneId() { return copyOf(&Copies::zoneId); }

std::string NativeHelper::getClusterId() { return copyOf(&Copies::clusterId); }

std::string NativeHelper::getChannelUserId() { return HttpHost::Host()->channelUserId(); }

std::string NativeHelper::getChannelToken() { return HttpHost::Host()->channelToken(); }

void NativeHelper::refresh() {
  // Both values are fetched before locking, so the mutex is held only for the two moves.
  std::string zone = itostr(User::Self()->zoneId);
  std::string cluster = GameManager::sharedGameManager()->getClusterId();
  Copies& c = copies();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.zoneId = std::move(zone);
  c.clusterId = std::move(cluster);
}

void NativeHelper::start() {
  engine::Timers::shared().everyFrame(refreshTarget(), kRefreshTimer, 0, [](float) { refresh(); });
}

void NativeHelper::stop() { engine::Timers::shared().cancel(refreshTarget(), kRefreshTimer); }
