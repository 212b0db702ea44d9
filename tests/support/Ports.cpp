/*
 * Gets free loopback ports from the system by binding to port 0 and reading back the number it
 * chose.
 */
#include "tests/support/Ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

int bindLoopbackSocket(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    return -1;
  }
  if (port) *port = ntohs(addr.sin_port);
  return fd;
}

// Closing the socket frees the port before it is returned; 0 means that none could be bound.
int closedLoopbackPort() {
  int port = 0;
  int fd = bindLoopbackSocket(&port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace testing_support
