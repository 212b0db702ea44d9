#pragma once

// The Tapjoy offer wall as the game reaches it: opened from the hub, told the player's channel user id at login
// and the application's pause and resume. The base answers as a wall without any service; the one made for the
// process calls the application's Java class.
class OfferWallTapjoy {
 public:
  static constexpr const char* kJavaClass = "com/corvalt/valemoor/OfferWallTapjoy";

  // The Android wall, made on first use, never destroyed.
  static OfferWallTapjoy* shared();
  virtual ~OfferWallTapjoy() = default;

  virtual void setUserID(const char* userId) { (void)userId; }
  // Opens the wall.
  virtual void present() {}
  virtual void onAppResume() {}
  virtual void onAppPause() {}
  // Whether the activity bar offers the wall.
  virtual bool enable() { return false; }

 protected:
  OfferWallTapjoy() = default;
};
