#include "shop/OfferWallDuoMeng.h"

OfferWallDuoMeng* OfferWallDuoMeng::shared() {
  static OfferWallDuoMeng* wall = new OfferWallDuoMeng();
  return wall;
}
