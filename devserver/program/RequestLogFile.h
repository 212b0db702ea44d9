#pragma once

#include "devserver/RequestLog.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

namespace devserver::program {

// Copies the server's request log into a file as requests come, one redacted line each (the log's own
// output form). When the file would pass `maxBytes` it is rotated once: the old one becomes "<file>.1",
// replacing an older copy, so the two never hold much more than twice the bound.
class RequestLogFile {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

  RequestLogFile(const RequestLog& log, std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~RequestLogFile();
  RequestLogFile(const RequestLogFile&) = delete;
  RequestLogFile& operator=(const RequestLogFile&) = delete;

  // Writes what is left and ends the writer thread; call after the server stopped to catch every request.
  void stop();

 private:
  void run();
  void drain();
  void write(const std::string& line);
  // Appends to what an earlier run left (std::ios::app) or starts empty (std::ios::trunc).
  void open(std::ios::openmode mode);

  const RequestLog& _log;
  std::filesystem::path _file;
  std::uintmax_t _maxBytes;
  std::ofstream _out;
  std::uintmax_t _size = 0;
  std::uint64_t _lastSeq = 0;
  bool _failed = false;  // said once on stderr; the server serves on without its file
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

}  // namespace devserver::program
