#pragma once

// The Tapjoy offer wall, reached through static methods of its Java class; a method the Java side lacks is
// skipped.
class OfferWallTapjoy {
 public:
  static constexpr const char* kJavaClass = "com/corvalt/valemoor/OfferWallTapjoy";

  static OfferWallTapjoy* shared();
  // The configuration switch "EnableTapjoy" (off when absent).
  static bool isEnabled();

  void onAppPause();
  void onAppResume();
  void setUserID(const char* userId);
  // Opens the wall.
  void present();

 private:
  OfferWallTapjoy() = default;
};
