#pragma once

#include <string>

// One product of a platform store's price list.
struct StoreProduct {
  std::string sku;
  std::string price;  // the store's own text, currency included
};
