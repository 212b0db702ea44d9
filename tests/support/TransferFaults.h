#pragma once

#include <vector>

#include "devserver/Fault.h"

namespace testing_support {

// A way an HTTP reply goes wrong, as the fault tables of the download tests run it.
struct TransferFault {
  enum class Ends {
    Failed,    // the transfer itself fails: no answer, closed, an error status
    Unusable,  // a whole body arrives that is no good
    Whole,     // the right body arrives, slowly
  };
  const char* name;
  devserver::Fault fault;
  Ends ends;
};

// No answer past the client's time-out, closed mid-reply, a garbage body, HTTP 500, an empty body, and last
// a slow trickle that stays within the client's time-outs.
std::vector<TransferFault> transferFaults();

}  // namespace testing_support
