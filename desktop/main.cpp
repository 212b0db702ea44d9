// valemoor-desktop: the desktop host program.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/Host.h"
#include "desktop/HostOptions.h"

namespace {

// A signal handler is given no object, so the stop request goes through a static call.
extern "C" void onStopSignal(int) { desktop::Host::requestStop(); }

}  // namespace

int main(int argc, char** argv) {
  desktop::ParsedOptions parsed = desktop::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "valemoor-desktop: " << parsed.error << "\n" << desktop::hostUsage();
    return desktop::Host::kBadSetup;
  }
  // Asked-for help goes to standard output and counts as success; a bad option sends the same
  // usage to standard error.
  if (parsed.options.help) {
    std::cout << desktop::hostUsage();
    return desktop::Host::kOk;
  }
  // Installed before the host is built, so a stop signal during its construction already becomes a
  // request.
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  desktop::Host host(parsed.options, std::cout);
  return host.run();
}
