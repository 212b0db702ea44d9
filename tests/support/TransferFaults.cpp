#include "tests/support/TransferFaults.h"

namespace testing_support {

std::vector<TransferFault> transferFaults() {
  using devserver::Fault;
  using Ends = TransferFault::Ends;
  return {
      {"no answer past the time-out", Fault::neverAnswer(), Ends::Failed},
      {"closed mid-reply", Fault::close(), Ends::Failed},
      {"garbage body", Fault::nonJson(), Ends::Unusable},
      {"http 500", Fault::http500(), Ends::Failed},
      {"empty body", Fault::emptyBody(), Ends::Unusable},
      // A piece every 10 ms: slow, but never stalled for a second.
      {"slow trickle", Fault::trickle(2048, 10), Ends::Whole},
  };
}

}  // namespace testing_support
