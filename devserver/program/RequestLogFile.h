#pragma once

#include "devserver/RequestLog.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace devserver::program {

// Streams the server's request log into a file, one redacted line each (the log's own output form): the log
// hands each entry over as it comes and a writer thread redacts and appends it, so nothing is searched again
// and the memory held is the entries not yet written (bounded; past the bound lines are dropped and counted).
// When the file would pass `maxBytes` it is rotated once: the old one becomes "<file>.1", replacing an older
// copy, so the two never hold much more than twice the bound.
class RequestLogFile {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;
  static constexpr std::size_t kMaxQueuedBytes = 8u << 20;

  RequestLogFile(RequestLog& log, std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~RequestLogFile();
  RequestLogFile(const RequestLogFile&) = delete;
  RequestLogFile& operator=(const RequestLogFile&) = delete;

  // Writes what is left and ends the writer thread; call after the server stopped to catch every request.
  void stop();

 private:
  void enqueue(const LogEntry& entry);
  void run();
  void write(const std::string& line);
  // Appends to what an earlier run left (std::ios::app) or starts empty (std::ios::trunc).
  void open(std::ios::openmode mode);

  RequestLog& _log;
  std::filesystem::path _file;
  std::uintmax_t _maxBytes;
  std::ofstream _out;
  std::uintmax_t _size = 0;
  bool _failed = false;  // said once on stderr; the server serves on without its file

  std::mutex _mutex;
  std::condition_variable _ready;
  std::deque<LogEntry> _queue;
  std::size_t _queuedBytes = 0;
  std::uint64_t _dropped = 0;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace devserver::program
