#pragma once

#include <string>
#include <vector>

#include "net/WWWGetDelegateProtocol.h"

// Records what a package download reported: "success", "progress 40", "error 1".
class RecordingDelegate : public WWWGetDelegateProtocol {
 public:
  void onError(WWWGet::ErrorCode code) override { events.push_back("error " + std::to_string(code)); }
  void onProgress(int percent) override {
    events.push_back("progress " + std::to_string(percent));
    ++progressCount;
  }
  void onSuccess() override { events.push_back("success"); }

  // The success or error that ended the attempt, or "" while none came.
  std::string outcome() const {
    for (const auto& e : events)
      if (e.rfind("progress", 0) != 0) return e;
    return "";
  }
  std::vector<std::string> events;
  int progressCount = 0;
};
