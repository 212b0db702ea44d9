#pragma once

// The second offer wall, with the same operations as the Tapjoy wall. It has no SDK on this platform: the one
// made for the process does nothing and is never enabled.
class OfferWallDuoMeng {
 public:
  // The Android wall, made on first use, never destroyed.
  static OfferWallDuoMeng* shared();
  virtual ~OfferWallDuoMeng() = default;

  virtual void setUserID(const char* userId) { (void)userId; }
  virtual void present() {}
  virtual void onAppResume() {}
  virtual void onAppPause() {}
  virtual bool enable() { return false; }

 protected:
  OfferWallDuoMeng() = default;
};
