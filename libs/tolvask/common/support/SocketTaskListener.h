#pragma once

namespace tolvask {

class SocketPacket;
class SocketTask;

// What a socket task tells its user. Calls marked worker come from the worker thread.
class SocketTaskListener {
 public:
  virtual ~SocketTaskListener() = default;
  virtual void onOpened(SocketTask*) {}
  virtual void onClosed(SocketTask*) {}
  virtual void onPacketQueued(SocketTask*, SocketPacket*) {}
  // Worker.
  virtual void onPacketWritten(SocketTask*, SocketPacket*) {}
  // Worker.
  virtual void onPacketRead(SocketTask*, SocketPacket*) {}
  // Main thread; the packet stays valid until the user releases it.
  virtual void onPacketReceived(SocketTask*, SocketPacket*) {}
};

}  // namespace tolvask
