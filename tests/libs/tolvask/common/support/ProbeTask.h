#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "libs/tolvask/common/support/Task.h"

namespace tolvask_testing {

// Thread-safe record of what probe tasks did, in order.
class EventLog {
 public:
  void add(std::string e) {
    std::lock_guard<std::mutex> lock(_m);
    _events.push_back(std::move(e));
  }
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(_m);
    return _events;
  }
  std::size_t size() {
    std::lock_guard<std::mutex> lock(_m);
    return _events.size();
  }

 private:
  std::mutex _m;
  std::vector<std::string> _events;
};

// A task that records its runs ("a:worker", "a:main") and its deletion ("a:deleted").
class ProbeTask : public tolvask::Task {
 public:
  ProbeTask(EventLog* log, std::string name, bool released = true)
      : Task(released), _log(log), _name(std::move(name)) {}
  ~ProbeTask() override { _log->add(_name + ":deleted"); }
  void run(bool onWorker) override { _log->add(_name + (onWorker ? ":worker" : ":main")); }

 private:
  EventLog* _log;
  std::string _name;
};

}  // namespace tolvask_testing
