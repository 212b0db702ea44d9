#pragma once

#include <vector>

#include "devserver/Fault.h"

namespace testing_support {

// A way an HTTP reply goes wrong, as the fault tables of the download tests run it.
struct TransferFault {
  const char* name;
  devserver::Fault fault;
  // The transfer itself fails (no answer, closed, an error status); else a whole body arrives that is no good.
  bool transferFails;
};

// No answer past the client's time-out, closed mid-reply, a garbage body, HTTP 500, an empty body.
std::vector<TransferFault> transferFaults();

}  // namespace testing_support
