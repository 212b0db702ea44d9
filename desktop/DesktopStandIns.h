#pragma once

#include <string>

#include "desktop/HostSinks.h"
#include "platform/ChannelPayStandIn.h"
#include "platform/FacebookStandIn.h"
#include "platform/StoreHelperStandIn.h"

namespace desktop {

// The SDKs behind the desktop's Java side, with the demo's defaults: Facebook starts logged out and its
// login, share and invite succeed (two demo friends without pictures); a payment succeeds (completed through the
// local server when it is configured); the store knows no prices. Installing also registers the library's native-helper
// exports with the natives registry, as a VM finds a library's exported natives by name, so payment answers reach the
// game. Calls become transcript lines.
class DesktopStandIns {
 public:
  explicit DesktopStandIns(const HostSinks& sinks);
  // Uninstalls; joins the stand-ins' threads.
  ~DesktopStandIns();
  DesktopStandIns(const DesktopStandIns&) = delete;
  DesktopStandIns& operator=(const DesktopStandIns&) = delete;

  // Before install: a payment is completed through the local server's control route at that address, as a
  // channel's server would report it, before it is reported paid. Without it a payment only reports success.
  void completePaymentsAt(const std::string& serverUrl, const std::string& controlToken);
  // After the channel's own methods: "pay" joins them.
  void install();
  void uninstall();
  // Once the library is loaded: the store helper asks for the pending product ids, as it does on connecting
  // to its store.
  void lookUpPrices();

  // For the tests: returns once every answer so far has reached its native.
  void waitIdle();

 private:
  platform::FacebookStandIn _facebook;
  platform::ChannelPayStandIn _pay;
  platform::StoreHelperStandIn _store;
};

}  // namespace desktop
