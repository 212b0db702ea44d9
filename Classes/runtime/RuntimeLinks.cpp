/*
 * Hands out the one table of links, created on first use and never deleted.
 */
#include "runtime/RuntimeLinks.h"

RuntimeLinks& RuntimeLinks::shared() {
  static RuntimeLinks* links = new RuntimeLinks();
  return *links;
}
