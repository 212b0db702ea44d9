/*
 * Appends server log entries to a size-bounded file from a thread of its own, so the code that
 * logs a request does no file work. The log's callback queues a copy under the mutex; the writer
 * takes the whole queue, then redacts and writes it unlocked. The mutex guards the queue, its
 * weight, the drop count and the stop flag, while the stream and its size belong to the writer
 * once it runs.
 */
#include "devserver/program/RequestLogFile.h"

#include "devserver/src/net/Redactor.h"

#include <iostream>
#include <system_error>
#include <utility>

namespace devserver::program {

namespace {

// An estimate, with each body byte counted four times: a 20-byte target and a 1000-byte body weigh
// 4020 plus the struct.
std::size_t queuedWeight(const LogEntry& e) { return sizeof(LogEntry) + e.target.size() + 4 * e.body.size(); }

}  // namespace

RequestLogFile::RequestLogFile(RequestLog& log, std::filesystem::path file, std::uintmax_t maxBytes)
    : _log(log), _file(std::move(file)), _maxBytes(maxBytes) {
  // Opened before the thread starts, because the stream and size have no lock.
  open(std::ios::app);
  _thread = std::thread([this] { run(); });
  _log.subscribe([this](const LogEntry& entry) { enqueue(entry); });
}

RequestLogFile::~RequestLogFile() { stop(); }

void RequestLogFile::stop() {
  // A second call, such as the destructor's after an explicit stop, finds no joinable thread and
  // returns.
  if (!_thread.joinable()) return;
  _log.subscribe(nullptr);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _ready.notify_one();
  _thread.join();
}

void RequestLogFile::enqueue(const LogEntry& entry) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    std::size_t weight = queuedWeight(entry);
    if (_queuedBytes + weight > kMaxQueuedBytes) {
      ++_dropped;
      return;
    }
    _queuedBytes += weight;
    _queue.push_back(entry);
  }
  _ready.notify_one();
}

void RequestLogFile::run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _ready.wait(lock, [&] { return _stopping || !_queue.empty(); });
    // Stopping alone doesn't end the loop; entries still queued are written first.
    if (_queue.empty() && _stopping) break;
    std::deque<LogEntry> batch;
    batch.swap(_queue);
    // The batch stops counting here, so a full queue can build up again while it is written.
    _queuedBytes = 0;
    std::uint64_t dropped = std::exchange(_dropped, 0);
    lock.unlock();
    if (dropped > 0) write("(" + std::to_string(dropped) + " requests not written: the file fell behind)\n");
    for (const LogEntry& entry : batch) write(net::Redactor::entry(entry).describe() + "\n");
    if (_out.is_open()) _out.flush();
    lock.lock();
  }
}

void RequestLogFile::write(const std::string& line) {
  // With a bound of 100 and 90 bytes written, a 10-byte line fits and an 11-byte one rotates. A
  // line above the bound goes whole into an empty file.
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
