#pragma once

#include <string>

#include "engine/base/Log.h"

namespace testing_support {

// Records every log entry while alive and prints them when the test fails.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool contains(engine::LogLevel level, const std::string& tag, const std::string& textPart) const {
    return _capture.contains(level, tag, textPart);
  }
  bool containsText(const std::string& textPart) const { return _capture.containsText(textPart); }
  int count(engine::LogLevel level, const std::string& tag) const { return _capture.count(level, tag); }
  const engine::Log::Capture& capture() const { return _capture; }
  void clear() { _capture.clear(); }
  std::string dump() const;

 private:
  engine::Log::Capture _capture;
};

}  // namespace testing_support
