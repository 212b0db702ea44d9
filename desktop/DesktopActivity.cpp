/*
 * Answers the Java calls of the main activity on the desktop by installing handlers in the shared
 * bridge. Each web view handler writes a transcript line and returns an empty value.
 */
#include "desktop/DesktopActivity.h"

#include <memory>
#include <string>

#include "desktop/JavaNames.h"
#include "platform/JavaBridge.h"

namespace desktop {

using platform::JavaArgs;
using platform::JavaObject;
using platform::JavaValue;

void DesktopActivity::install(const HostSinks& sinks) {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  // The handler captures this one instance, so repeated calls return the same activity object.
  JavaObject activity = std::make_shared<platform::JavaInstance>(java::kMainActivity);
  bridge.installStatic(java::kMainActivity, "getJavaActivity", "()Ljava/lang/Object;",
                       [activity](const JavaArgs&) { return JavaValue(activity); });
  // Builds the handler for a call that takes an address. It copies the sinks because the bridge
  // keeps it after install returns, and an absent or non-string argument is reported as "(no
  // address)".
  auto page = [sinks](const char* what) {
    return [sinks, what](const JavaObject&, const JavaArgs& args) {
      const auto* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
      sinks.transcript->line(std::string("web view: ") + what + " " + (url ? *url : std::string("(no address)")));
      return JavaValue();
    };
  };
  bridge.installInstance(java::kMainActivity, "displayWebView", "(Ljava/lang/String;)V", page("show"));
  bridge.installInstance(java::kMainActivity, "updateURL", "(Ljava/lang/String;)V", page("address"));
  bridge.installInstance(java::kMainActivity, "removeWebView", "()V", [sinks](const JavaObject&, const JavaArgs&) {
    sinks.transcript->line("web view: closed");
    return JavaValue();
  });
}

void DesktopActivity::uninstall() { platform::JavaBridge::shared().uninstallClass(java::kMainActivity); }

}  // namespace desktop
