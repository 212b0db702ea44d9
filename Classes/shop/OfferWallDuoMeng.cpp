/*
 * Chooses the Android subclass as the wall behind shared().
 */
#include "shop/OfferWallDuoMeng.h"

#include "shop/OfferWallDuoMengAnd.h"

OfferWallDuoMeng* OfferWallDuoMeng::shared() {
  static OfferWallDuoMeng* wall = new OfferWallDuoMengAnd();
  return wall;
}
