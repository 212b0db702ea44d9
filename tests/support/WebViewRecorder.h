#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The main activity's web view on the Java bridge: installs "getJavaActivity" and the activity's
// "displayWebView", "updateURL" and "removeWebView", and records each call as "displayWebView URL",
// "updateURL URL" or "removeWebView". The records outlive the recorder, so a late call never dangles.
class WebViewRecorder {
 public:
  static constexpr const char* kActivityClass = "com/corvalt/valemoor/MainActivity";

  WebViewRecorder();
  const std::vector<std::string>& calls() const { return *_calls; }
  // The addresses given to "displayWebView", in order.
  std::vector<std::string> shown() const;

 private:
  std::shared_ptr<std::vector<std::string>> _calls = std::make_shared<std::vector<std::string>>();
};

}  // namespace testing_support
