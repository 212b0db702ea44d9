#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace desktop {

// What the host saw, one line per event, stamped with the game time since the run began:
// "[   1.700] scene 1 entered (LoginScene)". Every line is redacted before it is written. Any thread.
class Transcript {
 public:
  explicit Transcript(std::ostream& out);

  void line(const std::string& text);
  // The lines as written, without stamps.
  std::vector<std::string> lines() const;
  // Grows with every line: a run that stops growing has stopped moving.
  std::uint64_t count() const { return _count.load(); }
  // Starts the stamps at the current game time.
  void restartClock();
  // Lines from now on are dropped: the stream may go before a watcher left in an engine service does.
  void detach();

  // Masks secret values: query and form fields (gsessionId=…, token=…) anywhere in the text and members of
  // JSON text ("password": …).
  static std::string redact(const std::string& text);

 private:
  mutable std::mutex _mutex;
  std::ostream* _out;  // null once detached
  std::vector<std::string> _lines;
  std::atomic<std::uint64_t> _count{0};
  std::atomic<std::int64_t> _startMs{0};
};

}  // namespace desktop
