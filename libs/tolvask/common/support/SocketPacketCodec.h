#pragma once

namespace tolvask {

class SocketPacket;

// Turns packets into bytes and back for a socket task.
class SocketPacketCodec {
 public:
  virtual ~SocketPacketCodec() = default;
  // Bytes encode() will write for the packet.
  virtual int encodedSize(SocketPacket* packet) = 0;
  // Writes the packet into dst (room for len bytes); the bytes written, or -1.
  virtual int encode(SocketPacket* packet, char* dst, int len) = 0;
  // Reads one packet from src: the bytes consumed (0 while the packet is incomplete) or -1 for bad bytes.
  virtual int decode(const char* src, int len, SocketPacket** out) = 0;
};

}  // namespace tolvask
