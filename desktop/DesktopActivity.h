#pragma once

#include "desktop/HostSinks.h"

namespace desktop {

// The main activity's web view: the desktop has none to show, so each call becomes a transcript line.
class DesktopActivity {
 public:
  static void install(const HostSinks& sinks);
  static void uninstall();
};

}  // namespace desktop
