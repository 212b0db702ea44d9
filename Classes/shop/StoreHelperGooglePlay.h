#pragma once

#include "shop/StoreHelper.h"

// The Google Play store: its look-up is not wired to the store, so a request does nothing and store prices stay
// empty.
class StoreHelperGooglePlay : public StoreHelper {
 public:
  StoreHelperGooglePlay() = default;

  void requestProductInfos(const std::vector<std::string>& productIds, StartCallback start,
                           ResultCallback result) override;
};
