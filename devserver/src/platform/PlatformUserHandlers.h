#pragma once

#include "devserver/PlatformCall.h"
#include "devserver/src/platform/PlatformState.h"

namespace devserver::platform {

// The account requests: log-in (account, device or channel), registration, recovery, password change, binding.
class PlatformUserHandlers {
 public:
  static PlatformReply login(PlatformState& state, const PlatformCall& call);
  static PlatformReply registration(PlatformState& state, const PlatformCall& call);
  static PlatformReply forgetPassword(PlatformState& state, const PlatformCall& call);
  static PlatformReply changePassword(PlatformState& state, const PlatformCall& call);
  static PlatformReply bind(PlatformState& state, const PlatformCall& call);
};

}  // namespace devserver::platform
