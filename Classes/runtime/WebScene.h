#pragma once

#include "engine/base/RefCounted.h"

// Drives the in-game web view, which lives entirely in the Java main activity: every call finds the
// activity afresh. Only http and https addresses are opened.
class WebScene : public engine::RefCounted {
 public:
  static constexpr const char* kActivityClass = "com/corvalt/valemoor/MainActivity";

  static WebScene* create();
  bool init() { return true; }

  // Shows the view and loads the address in it.
  void showWebView(const char* url);
  void updateURL(const char* url);
  void removeWebView();
};
