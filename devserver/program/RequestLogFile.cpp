#include "devserver/program/RequestLogFile.h"

#include "devserver/LogQuery.h"

#include <chrono>
#include <iostream>
#include <system_error>
#include <utility>

namespace devserver::program {

namespace {

// How long the writer waits for a request before it looks at the stop flag again.
constexpr std::chrono::milliseconds kWait{200};

}  // namespace

RequestLogFile::RequestLogFile(const RequestLog& log, std::filesystem::path file, std::uintmax_t maxBytes)
    : _log(log), _file(std::move(file)), _maxBytes(maxBytes) {
  open(std::ios::app);
  _thread = std::thread([this] { run(); });
}

RequestLogFile::~RequestLogFile() { stop(); }

void RequestLogFile::stop() {
  if (!_thread.joinable()) return;
  _stopping = true;
  _thread.join();
  drain();
}

void RequestLogFile::run() {
  while (!_stopping) {
    if (_log.waitFor(LogQuery::any().after(_lastSeq), kWait)) drain();
  }
}

void RequestLogFile::drain() {
  bool wrote = false;
  for (const LogEntry& entry : _log.find(LogQuery::any().after(_lastSeq))) {
    write(entry.describe() + "\n");
    _lastSeq = entry.seq;
    wrote = true;
  }
  if (wrote && _out.is_open()) _out.flush();
}

void RequestLogFile::write(const std::string& line) {
  if (_size > 0 && _size + line.size() > _maxBytes) {
    _out.close();
    std::filesystem::path older = _file;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(_file, older, ec);
    open(std::ios::trunc);  // emptied even when the rename failed, so the bound holds
  }
  if (!_out.is_open()) return;
  _out << line;
  _size += line.size();
  if (!_out && !_failed) {
    _failed = true;
    std::cerr << "devserver-run: cannot write the request log " << _file << "\n";
  }
}

void RequestLogFile::open(std::ios::openmode mode) {
  std::error_code ec;
  std::uintmax_t existing = std::filesystem::file_size(_file, ec);
  _size = ec || mode == std::ios::trunc ? 0 : existing;
  _out.open(_file, std::ios::binary | std::ios::out | mode);
  if (!_out.is_open() && !_failed) {
    _failed = true;
    std::cerr << "devserver-run: cannot open the request log " << _file << "\n";
  }
}

}  // namespace devserver::program
