/*
 * Makes the Java-calling subclass the wall behind shared().
 */
#include "shop/OfferWallTapjoy.h"

#include "shop/OfferWallTapjoyAnd.h"

OfferWallTapjoy* OfferWallTapjoy::shared() {
  static OfferWallTapjoy* wall = new OfferWallTapjoyAnd();
  return wall;
}
