/*
 * Runs one TCP connection in small passes: the worker pass opens the socket once, then on each
 * later pass encodes one queued packet, waits in select, moves bytes and decodes one packet. The
 * main pass reports a pending open or close and delivers the received packets. The state, error
 * text, event flag and packet lists are shared between threads under _mutex, while the descriptor
 * and buffered bytes are worked on by the worker pass without it. A closed connection is not
 * opened again by run.
 */
#include "libs/tolvask/common/support/SocketTask.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "libs/tolvask/common/support/SocketPacket.h"
#include "libs/tolvask/common/support/SocketPacketCodec.h"
#include "libs/tolvask/common/support/SocketTaskListener.h"

namespace tolvask {
namespace {

const char kTag[] = "tolvask";

// Splits the time because tv_usec holds less than a second: 1500 ms gives 1 s and 500000 us.
timeval toTimeval(int ms) {
  timeval tv;
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  return tv;
}

const int kConnectTimeoutMs = 5000;

// Gives up only the socket side; each packet lives on until its user releases it too.
void releaseAll(std::list<SocketPacket*>& packets) {
  for (SocketPacket* p : packets) p->socketRelease();
  packets.clear();
}

}  // namespace

SocketTask::SocketTask(std::string address, int port, int initialCapacity, SocketPacketCodec* codec,
                       SocketTaskListener* listener, int selectTimeoutMs)
    : Task(true),
      _address(std::move(address)),
      _port(port),
      _selectTimeoutMs(selectTimeoutMs),
      _readBuffer(initialCapacity),
      _writeBuffer(initialCapacity),
      _codec(codec),
      _listener(listener) {}

SocketTask::~SocketTask() {
  if (_fd >= 0) close(_fd);
  // Received packets that never reached the user have no user side left to release them.
  for (SocketPacket* p : _readBuffer.packets()) {
    p->userRelease();
    p->socketRelease();
  }
  releaseAll(_writeBuffer.packets());
}

int SocketTask::state() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _state;
}

std::string SocketTask::error() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _error;
}

void SocketTask::setState(int state) {
  std::lock_guard<std::mutex> lock(_mutex);
  _state = state;
}

// Only records the text. The state changes later, when the caller closes the socket through
// socket_destory.
void SocketTask::fail(std::string text) {
  std::lock_guard<std::mutex> lock(_mutex);
  _error = std::move(text);
}

void SocketTask::sendPacket(SocketPacket* packet) {
  if (!packet) return;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _writeBuffer.packets().push_back(packet);
  }
  // Called after unlocking, so the listener can use state() or error() without deadlocking on
  // _mutex.
  if (_listener) _listener->onPacketQueued(this, packet);
}

void SocketTask::run(bool onWorker) {
  if (!onWorker) {
    recvPacket();
    return;
  }
  int s = state();
  // Both times are still 0 only before the first attempt, so a failed or closed connection is not
  // retried.
  if (s == NotOpen && _lastOpenMs == 0 && _lastCloseMs == 0) {
    socket_init();
  } else if (s == Open) {
    // Encoding comes before select so that the new bytes are already considered for sending in
    // this pass.
    socket_packet_write();
    if (socket_read_write()) {
      // Runs even when no bytes arrived: one receive can bring several packets, and only one is
      // decoded per pass.
      socket_packet_read();
    } else {
      std::string why = error();
      socket_destory();
      engine::Log::logf(engine::LogLevel::Info, kTag, "===> Socket closed: %s!", why.c_str());
    }
  }
}

bool SocketTask::waitConnected() {
  fd_set readable, writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_SET(_fd, &readable);
  FD_SET(_fd, &writable);
  timeval tv = toTimeval(kConnectTimeoutMs);
  // A pending connect makes the socket ready on success and on failure alike, so readiness alone
  // proves nothing and SO_ERROR is read afterwards.
  int n = select(_fd + 1, &readable, &writable, nullptr, &tv);
  if (n <= 0) {
    fail("select failed[" + std::to_string(n < 0 ? errno : 0) + "]: " + (n < 0 ? std::strerror(errno) : "timed out"));
    return false;
  }
  int err = 0;
  socklen_t len = sizeof err;
  if (getsockopt(_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
    fail(std::strerror(err != 0 ? err : errno));
    return false;
  }
  return true;
}

// Each step runs only while ok holds, so every failure reaches the single cleanup below with its
// own error text.
void SocketTask::socket_init() {
  setState(Opening);
  _lastOpenMs = engine::Clock::wallMs();
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(_port));
  // Accepts only a numeric IPv4 address; a host name is not resolved and fails as "bad address".
  bool ok = inet_pton(AF_INET, _address.c_str(), &addr.sin_addr) == 1;
  if (!ok) fail("bad address");
  if (ok) {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    ok = _fd >= 0;
    if (!ok) fail(std::strerror(errno));
  }
  int flags = ok ? fcntl(_fd, F_GETFL, 0) : 0;
  if (ok && flags < 0) {
    fail("fcntl F_GETFL failed");
    ok = false;
  }
  // Set before connect, so that the wait is bounded by kConnectTimeoutMs and later sends and
  // receives return instead of blocking.
  if (ok && fcntl(_fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    fail("fcntl O_NONBLOCK failed");
    ok = false;
  }
  if (ok && connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno == EINPROGRESS)
      ok = waitConnected();
    else {
      fail(std::strerror(errno));
      ok = false;
    }
  }
  if (!ok) {
    std::string why = error();
    socket_destory();
    engine::Log::logf(engine::LogLevel::Info, kTag, "===> Socket open failed: %s!", why.c_str());
    return;
  }
  {
    // State and event change under one lock, so the main pass cannot see the event with the old
    // state.
    std::lock_guard<std::mutex> lock(_mutex);
    _state = Open;
    _eventPending = true;
  }
  engine::Log::write(engine::LogLevel::Info, kTag, "===> Socket open success!");
}

// Also serves a failed open, where _fd may still be -1. Packets already received stay in their
// list for the main pass, because emptying the read buffer drops only its bytes.
void SocketTask::socket_destory() {
  if (_fd >= 0) close(_fd);
  _fd = -1;
  std::lock_guard<std::mutex> lock(_mutex);
  // Can run packet destructors while _mutex is held, so those must not call back into this task's
  // locking methods.
  releaseAll(_writeBuffer.packets());
  _readBuffer.empty();
  _writeBuffer.empty();
  _lastCloseMs = engine::Clock::wallMs();
  _state = NotOpen;
  _eventPending = true;
}

void SocketTask::socket_packet_write() {
  // Holds back further packets while more than the initial capacity waits to be sent: with 1024, a
  // backlog of 1025 bytes encodes nothing, but 1024 still takes one more packet.
  if (_writeBuffer.unread() > _writeBuffer.initialCapacity()) return;
  SocketPacket* packet = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_writeBuffer.packets().empty()) return;
    packet = _writeBuffer.packets().front();
    _writeBuffer.packets().pop_front();
    if (!_writeBuffer.writePacket(packet, _codec.get())) {
      _error = "socket packet encode failed";
      engine::Log::write(engine::LogLevel::Warn, kTag, _error);
    }
  }
  // The listener comes before the release, which may delete the packet.
  if (_listener) _listener->onPacketWritten(this, packet);
  packet->socketRelease();
}

bool SocketTask::socket_read_write() {
  fd_set readable, writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_SET(_fd, &readable);
  bool sending = _writeBuffer.unread() > 0;
  // An idle socket is nearly always writable, so asking without bytes to send would make select
  // return at once and the worker spin.
  if (sending) FD_SET(_fd, &writable);
  timeval tv = toTimeval(_selectTimeoutMs);
  int n = select(_fd + 1, &readable, sending ? &writable : nullptr, nullptr, &tv);
  if (n < 0 && errno != EINTR) {
    fail(std::string("select failed[") + std::to_string(errno) + "]: " + std::strerror(errno));
    return false;
  }
  // A timeout or an interrupted wait is no failure; the connection stays open for the next pass.
  if (n <= 0) return true;
  if (FD_ISSET(_fd, &readable)) {
    int got = _readBuffer.writeFromReadSocket(_fd);
    if (got == 0) {
      fail("socket read failed: connection closed");
      return false;
    }
    // These codes mean only that nothing could be read just now.
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      fail(std::string("socket read failed: ") + std::strerror(errno));
      return false;
    }
  }
  if (sending && FD_ISSET(_fd, &writable)) {
    int sent = _writeBuffer.readToWriteSocket(_fd);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      fail(std::string("socket write failed: ") + std::strerror(errno));
      return false;
    }
  }
  return true;
}

void SocketTask::socket_packet_read() {
  SocketPacket* packet = nullptr;
  if (_readBuffer.readPacket(&packet, _codec.get()) < 0) {
    std::string why = "socket packet decode failed";
    fail(why);
    socket_destory();
    engine::Log::logf(engine::LogLevel::Info, kTag, "===> Socket closed: %s!", why.c_str());
    return;
  }
  if (!packet) return;
  // Called on the worker before the packet joins the list, while the main pass cannot yet deliver
  // or release it.
  if (_listener) _listener->onPacketRead(this, packet);
  std::lock_guard<std::mutex> lock(_mutex);
  _readBuffer.packets().push_back(packet);
}

void SocketTask::recvPacket() {
  bool event;
  int s;
  std::list<SocketPacket*> received;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    event = _eventPending;
    _eventPending = false;
    s = _state;
    // Takes the whole list in one step, so the callbacks below run without the lock and may call
    // sendPacket.
    received.swap(_readBuffer.packets());
  }
  // The flag holds one event, reported by the current state: an open followed by a close before
  // this pass gives only onClosed. Packets received before the close are still delivered after it.
  if (event && _listener) {
    if (s == Open)
      _listener->onOpened(this);
    else
      _listener->onClosed(this);
  }
  for (SocketPacket* p : received) {
    if (_listener) _listener->onPacketReceived(this, p);
    // Released after the callback, so the packet outlives a userRelease made inside it.
    p->socketRelease();
  }
}

}  // namespace tolvask
