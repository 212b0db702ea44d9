#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace devserver::net {

// Lines about refused and cut-off peers, bounded under a flood: the first of a kind in a second is written at
// once, the rest of that second are counted and summed up in one line when it is over. Server thread only.
class RefusalLog {
 public:
  using Writer = std::function<void(const std::string&)>;

  RefusalLog(boost::asio::io_context& io, Writer write);

  // `kind` groups the lines ("request loop"); `detail` says which request or peer.
  void add(const std::string& kind, const std::string& detail);
  // Writes what is counted and stops the timer: the server is stopping, later lines are dropped.
  void flush();

 private:
  struct Counted {
    std::size_t more = 0;  // after the line written at once
    std::string lastDetail;
  };

  void endSecond();

  boost::asio::steady_timer _timer;
  Writer _write;
  std::map<std::string, Counted> _second;  // kinds seen in the current second
  bool _open = false;
  bool _stopped = false;
};

}  // namespace devserver::net
