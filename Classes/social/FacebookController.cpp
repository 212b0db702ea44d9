#include "social/FacebookController.h"

#include <atomic>

#include "base/CallbackHelper.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "platform/JavaBridge.h"

namespace {

// The ok value of the last login result, written by the export on its own thread.
std::atomic<bool> gLoginOk{false};

// Calls a method of the activity; a missing activity or method calls nothing and no answer will come.
void callActivity(const char* method, const char* signature, const platform::JavaArgs& args = {}) {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  platform::JavaObject activity =
      bridge.callStatic(FacebookController::kActivityClass, "getJavaActivity", "()Ljava/lang/Object;").asObject();
  if (!activity) {
    engine::Log::write(engine::LogLevel::Warn, "game", "jni:getJavaActivity 函数不存在");
    return;
  }
  if (bridge.callMethod(activity, method, signature, args).missing())
    engine::Log::logf(engine::LogLevel::Warn, "game", "jni:%s 函数不存在", method);
}

// Runs the step on the next frame of the main thread; from another thread through the main queue, since the
// scheduler is the frame loop's alone.
void onMainThread(std::function<void()> step) {
  if (engine::MainQueue::isMainThread())
    CallbackHelper::create(std::move(step))->scheduleOnce();
  else
    engine::MainQueue::post(std::move(step));
}

}  // namespace

FacebookController* FacebookController::GetInstance() {
  static FacebookController instance;
  return &instance;
}

bool FacebookController::IsLoggedIn() const {
  callActivity("facebook_isLogin", "()V");
  return gLoginOk.load();
}

void FacebookController::LogIn(FlagCallback callback) {
  _login = std::move(callback);
  callActivity("facebook_login", "()V");
}

void FacebookController::SendRequestShare(FlagCallback callback) {
  _share = std::move(callback);
  callActivity("facebook_share", "()V");
}

void FacebookController::SendRequestInvite(std::vector<FBFriendResult> friends, FlagCallback callback) {
  _invite = std::move(callback);
  callActivity("facebook_invite", "(Ljava/lang/String;)V", {joinTokens(friends)});
}

void FacebookController::FetchFriendDetails(FriendsCallback callback) {
  _friends = std::move(callback);
  callActivity("facebook_friendDetails", "()V");
}

void FacebookController::GetTorvikInformation(InfoCallback callback) {
  _info = std::move(callback);
  callActivity("facebook_torvikInfo", "()V");
}

std::string FacebookController::joinTokens(const std::vector<FBFriendResult>& friends) {
  std::string joined;
  for (std::size_t i = 0; i < friends.size(); ++i) {
    if (i > 0) joined += ",";
    joined += friends[i].token;
  }
  return joined;
}

void FacebookController::handIsLogin(bool loggedIn) {
  engine::Log::logf(engine::LogLevel::Info, "game", "facebook isLogin %d", loggedIn ? 1 : 0);
  onMainThread([loggedIn] { GetInstance()->_activityLoggedIn = loggedIn; });
}

void FacebookController::handLoginResult(bool ok) {
  gLoginOk = ok;
  onMainThread([ok] {
    // a copy: the callback may store the next request's
    if (auto cb = GetInstance()->_login) cb(ok);
  });
}

void FacebookController::handShareResult(bool ok) {
  onMainThread([ok] {
    // a copy: the callback may store the next request's
    if (auto cb = GetInstance()->_share) cb(ok);
  });
}

void FacebookController::handInviteResult(bool ok) {
  onMainThread([ok] {
    // a copy: the callback may store the next request's
    if (auto cb = GetInstance()->_invite) cb(ok);
  });
}

void FacebookController::handFriendDetails(bool ok, std::vector<FBFriendResult> friends) {
  onMainThread([ok, friends = std::move(friends)] {
    // a copy: the callback may store the next request's
    if (auto cb = GetInstance()->_friends) cb(ok, friends);
  });
}

void FacebookController::handTorvikInfo(std::string info) {
  onMainThread([info = std::move(info)] {
    // a copy: the callback may store the next request's
    if (auto cb = GetInstance()->_info) cb(true, info, std::string());
  });
}

void FacebookController::reset() {
  gLoginOk = false;
  _activityLoggedIn = false;
  _login = _share = _invite = nullptr;
  _friends = nullptr;
  _info = nullptr;
}
