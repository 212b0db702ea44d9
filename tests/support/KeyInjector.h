#pragma once

namespace testing_support {

// Presses the device's back and menu keys through the engine's key router.
class KeyInjector {
 public:
  void back();
  void menu();
};

}  // namespace testing_support
