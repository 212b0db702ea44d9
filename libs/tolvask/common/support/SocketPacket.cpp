/*
 * Deletes a packet when the second of its two sides releases it, whichever side that is.
 */
#include "libs/tolvask/common/support/SocketPacket.h"

namespace tolvask {

std::mutex SocketPacket::g_lock;

void SocketPacket::socketRelease() { setFlag(&SocketPacket::_socketReleased); }

void SocketPacket::userRelease() { setFlag(&SocketPacket::_userReleased); }

void SocketPacket::setFlag(bool SocketPacket::*flag) {
  bool done;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    this->*flag = true;
    done = _socketReleased && _userReleased;
  }
  // Deleted after unlocking, so a destructor that releases another packet does not deadlock on
  // g_lock.
  if (done) delete this;
}

}  // namespace tolvask
