#pragma once

#include <string>

namespace desktop {

// The device services behind the Java platform helper: the network is up (the host talks to its server
// directly), and the application has a fixed name and version.
class DesktopPlatformHelper {
 public:
  static constexpr const char* kAppName = "霜岭群英";
  static constexpr const char* kAppVersion = "1.0.0";

  static void install();
  static void uninstall();
  // A random version-4 UUID in its usual text form.
  static std::string randomUuid();
};

}  // namespace desktop
