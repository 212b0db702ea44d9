#include "tests/support/TransferFaults.h"

namespace testing_support {

std::vector<TransferFault> transferFaults() {
  using devserver::Fault;
  return {
      {"no answer past the time-out", Fault::neverAnswer(), true},
      {"closed mid-reply", Fault::close(), true},
      {"garbage body", Fault::nonJson(), false},
      {"http 500", Fault::http500(), true},
      {"empty body", Fault::emptyBody(), false},
  };
}

}  // namespace testing_support
