/*
 * Holds the single shared empty stack, built on the first call.
 */
#include "data/Item.h"

const Item& Item::Null() {
  static const Item null;
  return null;
}
