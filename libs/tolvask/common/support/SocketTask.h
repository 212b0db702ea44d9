#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "libs/tolvask/common/support/SocketBuffer.h"
#include "libs/tolvask/common/support/Task.h"

namespace tolvask {

class SocketPacket;
class SocketPacketCodec;
class SocketTaskListener;

// A packet transport over one plain TCP connection, run as a loop task of the worker: the worker side
// connects, writes and reads; the main-thread side hands open and close events and received packets to
// the listener.
class SocketTask : public Task {
 public:
  enum State { NotOpen = 0, Opening = 1, Open = 2, Closing = 3 };

  // Takes ownership of the codec and the listener. The address is dotted IPv4 text.
  SocketTask(std::string address, int port, int initialCapacity, SocketPacketCodec* codec, SocketTaskListener* listener,
             int selectTimeoutMs = 10);
  ~SocketTask() override;

  // Queues a packet for writing (any thread).
  void sendPacket(SocketPacket* packet);
  void run(bool onWorker) override;

  void socket_init();
  void socket_destory();
  bool socket_read_write();
  void socket_packet_write();
  void socket_packet_read();
  void recvPacket();

  int state();
  std::string error();

 private:
  void setState(int state);
  void fail(std::string text);
  bool waitConnected();

  std::string _address;
  int _port;
  int _selectTimeoutMs;
  int _fd = -1;
  int _state = NotOpen;
  std::int64_t _lastOpenMs = 0;
  std::int64_t _lastCloseMs = 0;
  bool _eventPending = false;
  std::string _error;
  std::mutex _mutex;
  SocketBuffer _readBuffer;
  SocketBuffer _writeBuffer;
  std::unique_ptr<SocketPacketCodec> _codec;
  std::unique_ptr<SocketTaskListener> _listener;
};

}  // namespace tolvask
