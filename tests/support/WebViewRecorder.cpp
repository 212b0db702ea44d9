/*
 * Stands in for the activity's web view by installing handlers on the shared Java bridge that
 * append each call to one list. The handlers hold that list by shared pointer, and shown() filters
 * it for displayed addresses.
 */
#include "tests/support/WebViewRecorder.h"

#include "platform/JavaBridge.h"

namespace testing_support {

WebViewRecorder::WebViewRecorder() {
  using platform::JavaArgs;
  using platform::JavaObject;
  using platform::JavaValue;
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  bridge.installStatic(kActivityClass, "getJavaActivity", "()Ljava/lang/Object;", [](const JavaArgs&) {
    // The instance carries the class name under which the handlers below are installed.
    return JavaValue(std::make_shared<platform::JavaInstance>(kActivityClass));
  });
  for (const char* method : {"displayWebView", "updateURL"}) {
    bridge.installInstance(kActivityClass, method, "(Ljava/lang/String;)V",
                           [calls = _calls, method](const JavaObject&, const JavaArgs& args) {
                             // A missing or non-string argument is recorded as "(null)", so the
                             // call still shows up in the list.
                             const auto* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                             calls->push_back(std::string(method) + " " + (url ? *url : "(null)"));
                             return JavaValue();
                           });
  }
  bridge.installInstance(kActivityClass, "removeWebView", "()V", [calls = _calls](const JavaObject&, const JavaArgs&) {
    calls->push_back("removeWebView");
    return JavaValue();
  });
}

std::vector<std::string> WebViewRecorder::shown() const {
  // The trailing space belongs to the match: "displayWebView page" yields "page".
  const std::string prefix = "displayWebView ";
  std::vector<std::string> urls;
  for (const std::string& call : *_calls)
    if (call.compare(0, prefix.size(), prefix) == 0) urls.push_back(call.substr(prefix.size()));
  return urls;
}

}  // namespace testing_support
