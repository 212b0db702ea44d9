#pragma once

#include <list>

namespace tolvask {

class SocketPacket;
class SocketPacketCodec;

// A growable byte buffer between a socket and packets, with the packets waiting on its side.
class SocketBuffer {
 public:
  explicit SocketBuffer(int initialCapacity);
  // Frees the bytes; the packets are the owner's to release.
  ~SocketBuffer();
  SocketBuffer(const SocketBuffer&) = delete;
  SocketBuffer& operator=(const SocketBuffer&) = delete;

  // Copy up to len bytes out of or into the buffer and advance; the bytes copied.
  int read(char* dst, int len);
  int write(const char* src, int len);
  // Sends the unread bytes: the bytes sent, or -1 (errno set).
  int readToWriteSocket(int fd);
  // Receives into room for the initial capacity: the bytes received, 0 when the peer closed, or -1.
  int writeFromReadSocket(int fd);
  // Decodes one packet from the unread bytes: bytes consumed, 0 while incomplete, -1 for bad bytes.
  int readPacket(SocketPacket** out, SocketPacketCodec* codec);
  bool writePacket(SocketPacket* packet, SocketPacketCodec* codec);
  // Moves the unread bytes to the front.
  void clean();
  // Makes room for n more bytes.
  bool ensure(int n);
  // Drops all content, shrinking back to the initial capacity when it had grown.
  void empty();

  int unread() const { return _write - _read; }
  int capacity() const { return _capacity; }
  int initialCapacity() const { return _initial; }
  int readPosition() const { return _read; }
  int writePosition() const { return _write; }
  // Received packets (read buffer) or packets waiting to be written (write buffer).
  std::list<SocketPacket*>& packets() { return _packets; }

 private:
  int _read = 0;
  int _write = 0;
  int _capacity = 0;
  int _initial;
  char* _data = nullptr;
  std::list<SocketPacket*> _packets;
};

}  // namespace tolvask
