#pragma once

#include "devserver/ServerOptions.h"

namespace bench {

// Options of a local server that answers one request over and over: a benchmark repeats it on purpose, so no loop
// detection and no strict mode.
devserver::ServerOptions repeatingServerOptions();

}  // namespace bench
