#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// One call into the analytics SDK: "DCCoin::gain" with its arguments as text.
struct AnalyticsCall {
  std::string name;
  std::vector<std::string> args;
  // "DCCoin::gain(充值, 宝石, 30, 70)"
  std::string describe() const;
  bool operator==(const AnalyticsCall& o) const { return name == o.name && args == o.args; }
};

// The analytics SDK's native side as far as this program sees it: the wrappers record their calls here, in
// order, and nothing is sent anywhere. Thread-safe.
class AnalyticsRecord {
 public:
  static AnalyticsRecord& shared();

  void add(std::string name, std::vector<std::string> args);
  std::vector<AnalyticsCall> calls() const;
  std::vector<std::string> described() const;
  void clear();

  // Library load hands the SDK the VM; unload makes it release its global references.
  void attachJavaVm(void* vm);
  void releaseGlobalReferences();
  bool attached() const;

 private:
  AnalyticsRecord() = default;
  mutable std::mutex _mutex;
  std::vector<AnalyticsCall> _calls;
  bool _attached = false;
};

}  // namespace platform
