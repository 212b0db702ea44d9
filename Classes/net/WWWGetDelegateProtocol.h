#pragma once

#include "net/WWWGet.h"

// What a package download reports, on the main thread.
class WWWGetDelegateProtocol {
 public:
  virtual ~WWWGetDelegateProtocol() = default;
  virtual void onError(WWWGet::ErrorCode) {}
  virtual void onProgress(int /*percent*/) {}
  virtual void onSuccess() {}
};
