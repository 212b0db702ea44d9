/*
 * Keeps the recorded analytics calls and an attached flag behind one mutex. Readers get copies, so
 * a list they hold doesn't change while other threads go on adding.
 */
#include "platform/AnalyticsRecord.h"

namespace platform {

std::string AnalyticsCall::describe() const {
  std::string text = name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
  return text + ")";
}

AnalyticsRecord& AnalyticsRecord::shared() {
  static AnalyticsRecord record;
  return record;
}

void AnalyticsRecord::add(std::string name, std::vector<std::string> args) {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back(AnalyticsCall{std::move(name), std::move(args)});
}

std::vector<AnalyticsCall> AnalyticsRecord::calls() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _calls;
}

std::vector<std::string> AnalyticsRecord::described() const {
  std::vector<std::string> out;
  // The lock is taken inside calls() and the formatting works on its copy. Taking the mutex here
  // as well would deadlock, because std::mutex is not recursive.
  for (auto& call : calls()) out.push_back(call.describe());
  return out;
}

void AnalyticsRecord::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.clear();
}

void AnalyticsRecord::attachJavaVm(void* vm) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Only whether a VM was given is remembered, not the pointer.
  _attached = vm != nullptr;
}

void AnalyticsRecord::releaseGlobalReferences() {
  std::lock_guard<std::mutex> lock(_mutex);
  _attached = false;
}

bool AnalyticsRecord::attached() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _attached;
}

}  // namespace platform
