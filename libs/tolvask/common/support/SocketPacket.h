#pragma once

#include <mutex>

namespace tolvask {

// A packet shared by a socket task and its user: it deletes itself once both sides have released it.
class SocketPacket {
 public:
  SocketPacket() = default;
  virtual ~SocketPacket() = default;
  SocketPacket(const SocketPacket&) = delete;
  SocketPacket& operator=(const SocketPacket&) = delete;

  // The socket side is done with it (written, or handed over after reading).
  void socketRelease();
  // The user side is done with it.
  void userRelease();

  // Guards the two release flags of every packet.
  static std::mutex g_lock;

 private:
  void setFlag(bool SocketPacket::*flag);

  bool _socketReleased = false;
  bool _userReleased = false;
};

}  // namespace tolvask
