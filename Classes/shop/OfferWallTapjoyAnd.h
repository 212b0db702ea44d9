#pragma once

#include "shop/OfferWallTapjoy.h"

// The Tapjoy wall behind static methods of the Java class; a method the Java side lacks is skipped.
class OfferWallTapjoyAnd : public OfferWallTapjoy {
 public:
  OfferWallTapjoyAnd() = default;

  // A null id travels as an empty text.
  void setUserID(const char* userId) override;
  void present() override;
  void onAppResume() override;
  void onAppPause() override;
  // The configuration switch "EnableTapjoy" (off when absent).
  bool enable() override;
};
