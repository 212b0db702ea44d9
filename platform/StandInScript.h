#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform {

// How a Java-side stand-in answers a call: as its SDK does on success, as it does on a failure, or not at all.
enum class StandInReply { Answer, Fail, Never };

// The script of a Java-side stand-in: the reply of each of its methods (answer unless set) and where its
// calls are reported. Thread-safe.
class StandInScript {
 public:
  using Reporter = std::function<void(const std::string& line)>;

  void setReply(const std::string& method, StandInReply reply);
  StandInReply replyOf(const std::string& method) const;
  void setReporter(Reporter reporter);
  // Runs the reporter on the calling thread; the lines the stand-ins make never carry a token.
  void report(const std::string& line) const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, StandInReply> _replies;
  Reporter _reporter;
};

}  // namespace platform
