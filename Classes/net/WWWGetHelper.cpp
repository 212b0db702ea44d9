/*
 * Hands a download thread's messages to the main thread through a list guarded by a mutex. post()
 * appends, the frame timer runs update(), which passes the front message to the owner's delegate,
 * and stop() cancels the timer and clears both list and owner.
 */
#include "net/WWWGetHelper.h"

#include "engine/scene/Timers.h"
#include "net/WWWGetDelegateProtocol.h"

namespace {
const char kUpdateKey[] = "WWWGet.Helper";
}

WWWGet::Helper::Helper(WWWGet* owner) : _owner(owner) {
  engine::Timers::shared().everyFrame(this, kUpdateKey, 0, [this](float dt) { update(dt); });
}

void WWWGet::Helper::post(MessageType type, int number) {
  std::lock_guard<std::mutex> lock(_mutex);
  _messages.push_back({type, number});
}

void WWWGet::Helper::stop() {
  engine::Timers::shared().cancel(this, kUpdateKey);
  std::lock_guard<std::mutex> lock(_mutex);
  _messages.clear();
  _owner = nullptr;
}

std::size_t WWWGet::Helper::pendingCount() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _messages.size();
}

void WWWGet::Helper::update(float) {
  Message m;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_messages.empty() || !_owner) return;
    // Copied out so that the delegate is called without the lock; a stop() from inside its call
    // would otherwise deadlock on the mutex.
    m = _messages.front();
    _messages.pop_front();
  }
  // The delegate may destroy the downloader (and stop this helper) from inside its call.
  engine::Retained<Helper> keep(this);
  WWWGet* owner = _owner;
  WWWGetDelegateProtocol* delegate = owner->getDelegate();
  switch (m.type) {
    case kSuccess:
      // Removed before the call, since onSuccess() may destroy the owner that supplies the path.
      std::remove(owner->tempFilePath().c_str());
      if (delegate) delegate->onSuccess();
      break;
    case kProgress:
      if (delegate) delegate->onProgress(m.number);
      break;
    case kError:
      if (delegate) delegate->onError(static_cast<WWWGet::ErrorCode>(m.number));
      break;
  }
}
