#include "libs/tolvask/common/support/TaskThread.h"

#include <chrono>

#include "libs/tolvask/common/utils/HttpURLConnection.h"

namespace tolvask {

TaskThread* TaskThread::share() {
  // libcurl and its TLS library start first, so their clean-up at exit runs after the worker has been joined.
  HttpURLConnection::globalInit();
  static TaskThread instance;
  return &instance;
}

TaskThread::~TaskThread() {
  destory();
  if (_worker.joinable()) _worker.join();
}

bool TaskThread::init() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_state != Stopped) return false;
  // A worker that has ended still needs its thread object collected before a new one starts.
  if (_worker.joinable()) _worker.join();
  _state = Starting;
  _worker = std::thread([this] { workerMain(); });
  return true;
}

void TaskThread::destory() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_state == Starting || _state == Running) _state = Stopping;
}

void TaskThread::run_schedule() { _queue.callbackAndClearFinishTasks(); }

bool TaskThread::sub_thread_need_exit() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _state != Running;
}

void TaskThread::sub_thread_callback(Event event) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (event == Started && _state == Starting) _state = Running;
  if (event == Ended && _state == Stopping) _state = Stopped;
}

int TaskThread::state() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _state;
}

void TaskThread::workerMain() {
  sub_thread_callback(Started);
  // Real time, not the engine clock: this paces a thread, and a manual test clock would stall it.
  using Steady = std::chrono::steady_clock;
  while (!sub_thread_need_exit()) {
    Steady::time_point start = Steady::now();
    _cycles.fetch_add(1);
    _queue.runOnceTask();
    _queue.runLoopTasks();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(_cycleMs));
  }
  sub_thread_callback(Ended);
}

}  // namespace tolvask
