/*
 * Keeps a reply per method name and one reporter behind a single mutex, so one thread may set them
 * while another reads.
 */
#include "platform/StandInScript.h"

namespace platform {

void StandInScript::setReply(const std::string& method, StandInReply reply) {
  std::lock_guard<std::mutex> lock(_mutex);
  _replies[method] = reply;
}

StandInReply StandInScript::replyOf(const std::string& method) const {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = _replies.find(method);
  return it == _replies.end() ? StandInReply::Answer : it->second;
}

void StandInScript::setReporter(Reporter reporter) {
  std::lock_guard<std::mutex> lock(_mutex);
  _reporter = std::move(reporter);
}

void StandInScript::report(const std::string& line) const {
  Reporter reporter;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Copied so that the reporter runs unlocked and may call back into this script without
    // deadlock.
    reporter = _reporter;
  }
  if (reporter) reporter(line);
}

}  // namespace platform
