#pragma once

namespace testing_support {

// A TCP socket bound to an ephemeral loopback port (not yet listening); -1 on failure.
int bindLoopbackSocket(int* port);
// A loopback port with nothing listening on it (a connection there is refused).
int closedLoopbackPort();

}  // namespace testing_support
