#pragma once

#include "shop/OfferWallDuoMeng.h"

// The DuoMeng wall on Android: kept for the life cycle's calls, it does nothing.
class OfferWallDuoMengAnd : public OfferWallDuoMeng {
 public:
  OfferWallDuoMengAnd() = default;
};
