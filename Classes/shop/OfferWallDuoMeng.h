#pragma once

// The second offer wall: its operations are kept for the life cycle's calls and do nothing.
class OfferWallDuoMeng {
 public:
  static OfferWallDuoMeng* shared();

  void onAppPause() {}
  void onAppResume() {}
  void setUserID(const char*) {}

 private:
  OfferWallDuoMeng() = default;
};
