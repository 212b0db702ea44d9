#pragma once

#include "base/CallbackHelper.h"
#include "engine/base/RefCounted.h"

// Mix-in giving dialogs and players one completion callback, scheduled for the next frame on completion.
class UIWithOnCompleteCallback {
 public:
  UIWithOnCompleteCallback() = default;
  UIWithOnCompleteCallback(const UIWithOnCompleteCallback&) = delete;
  UIWithOnCompleteCallback& operator=(const UIWithOnCompleteCallback&) = delete;
  // Releases the callback without running it.
  virtual ~UIWithOnCompleteCallback() = default;

  // Retains cb (null clears) and releases the one it replaces.
  virtual void setOnCompleteCallback(CallbackHelper* cb) { _onCompleteCallback = cb; }
  // Schedules the held callback; it stays held, so completing again schedules it again.
  virtual void onComplete();

  CallbackHelper* onCompleteCallback() const { return _onCompleteCallback.get(); }

 private:
  engine::Retained<CallbackHelper> _onCompleteCallback;
};
