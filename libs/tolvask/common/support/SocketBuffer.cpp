/*
 * Keeps socket bytes in one heap block where _read <= _write <= _capacity and the unread bytes lie
 * between the two positions. Filling advances _write, draining advances _read, and ensure makes
 * room before each fill by compacting or reallocating. The packet list is only stored here: no
 * byte operation touches it.
 */
#include "libs/tolvask/common/support/SocketBuffer.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "libs/tolvask/common/support/SocketPacketCodec.h"

namespace tolvask {

// At least one byte, so the receive length is never zero. If malloc fails the capacity stays 0 and
// ensure tries again later.
SocketBuffer::SocketBuffer(int initialCapacity) : _initial(std::max(initialCapacity, 1)) {
  _data = static_cast<char*>(std::malloc(static_cast<std::size_t>(_initial)));
  if (_data) _capacity = _initial;
}

SocketBuffer::~SocketBuffer() { std::free(_data); }

int SocketBuffer::read(char* dst, int len) {
  int n = std::min(std::max(len, 0), unread());
  if (n > 0) std::memcpy(dst, _data + _read, static_cast<std::size_t>(n));
  _read += n;
  return n;
}

int SocketBuffer::write(const char* src, int len) {
  if (len <= 0 || !ensure(len)) return 0;
  std::memcpy(_data + _write, src, static_cast<std::size_t>(len));
  _write += len;
  return len;
}

int SocketBuffer::readToWriteSocket(int fd) {
  if (unread() == 0) return 0;
  ssize_t n = send(fd, _data + _read, static_cast<std::size_t>(unread()), MSG_NOSIGNAL);
  // A partial send leaves the rest unread for the next call.
  if (n > 0) _read += static_cast<int>(n);
  return static_cast<int>(n);
}

int SocketBuffer::writeFromReadSocket(int fd) {
  if (!ensure(_initial)) {
    errno = ENOMEM;
    return -1;
  }
  ssize_t n = recv(fd, _data + _write, static_cast<std::size_t>(_capacity - _write), 0);
  if (n > 0) _write += static_cast<int>(n);
  return static_cast<int>(n);
}

int SocketBuffer::readPacket(SocketPacket** out, SocketPacketCodec* codec) {
  *out = nullptr;
  if (unread() == 0) return 0;
  int used = codec->decode(_data + _read, unread(), out);
  if (used < 0 || used > unread()) {
    *out = nullptr;
    return -1;
  }
  _read += used;
  return used;
}

bool SocketBuffer::writePacket(SocketPacket* packet, SocketPacketCodec* codec) {
  int size = codec->encodedSize(packet);
  if (size < 0 || !ensure(size)) return false;
  // The bytes count only once _write moves, so a failed encode leaves the buffer content
  // unchanged.
  int n = codec->encode(packet, _data + _write, size);
  if (n < 0 || n > size) return false;
  _write += n;
  return true;
}

void SocketBuffer::clean() {
  if (_read == 0) return;
  int n = unread();
  if (n > 0) std::memmove(_data, _data + _read, static_cast<std::size_t>(n));
  _read = 0;
  _write = n;
}

bool SocketBuffer::ensure(int n) {
  int free = _capacity - _write;
  if (free >= n) return true;
  // Space already read can be reused. With capacity 16, _read 10, _write 14 and n 8, only 2 bytes
  // are free at the end, but 10 + 2 > 8, so moving the 4 unread bytes to the front leaves 12.
  if (_read + free > n) {
    clean();
    return true;
  }
  int capacity = unread() + n;
  if (capacity * 2 < _initial) capacity *= 2;
  auto* grown = static_cast<char*>(std::malloc(static_cast<std::size_t>(capacity)));
  if (!grown) return false;
  // Only unread bytes are copied, so both positions are rebased; _write comes first because
  // unread() still needs the old _read.
  if (unread() > 0) std::memcpy(grown, _data + _read, static_cast<std::size_t>(unread()));
  std::free(_data);
  _write = unread();
  _read = 0;
  _data = grown;
  _capacity = capacity;
  return true;
}

void SocketBuffer::empty() {
  _read = 0;
  _write = 0;
  if (_capacity > _initial) {
    auto* shrunk = static_cast<char*>(std::realloc(_data, static_cast<std::size_t>(_initial)));
    // If shrinking fails the old block is still valid and keeps its larger capacity.
    if (shrunk) {
      _data = shrunk;
      _capacity = _initial;
    }
  }
}

}  // namespace tolvask
