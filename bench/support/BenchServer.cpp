/*
 * Sets up a server to take the same request without end: both request limits at the largest int,
 * strict mode off.
 */
#include "bench/support/BenchServer.h"

#include <limits>

namespace bench {

devserver::ServerOptions repeatingServerOptions() {
  devserver::ServerOptions options;
  options.limits.identicalRequests = std::numeric_limits<int>::max();
  options.limits.routeRequests = std::numeric_limits<int>::max();
  options.strict = false;
  return options;
}

}  // namespace bench
