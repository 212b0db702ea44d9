/*
 * Computes store totals in whole units, widening to long long for the sum before the discount is
 * applied.
 */
#include "shop/ShopPrice.h"

#include <algorithm>
#include <cmath>

namespace shop_price {

int discounted(int amount, float factor) {
  double product = static_cast<double>(amount) * static_cast<double>(factor);
  // 30 × 0.9 gives about 26.9999993; adding 0.001 lifts it past 27 before the cast truncates.
  double margin = std::max(1e-3, std::fabs(product) * 1e-6);
  return static_cast<int>(product + (product < 0 ? -margin : margin));
}

int storeCost(int price, int add, bool limited, int bought, int n, float discount) {
  long long sum = static_cast<long long>(n) * price;
  // Closed form of the sum: add 2, bought 3, n 2 gives 2 × (2 × 7) / 2 = 14, which is 6 + 8. The
  // product n × (2b + n − 1) is even, so the halving is exact.
  if (limited) sum += static_cast<long long>(n) * (static_cast<long long>(add) * (2LL * bought + n - 1)) / 2;
  sum = std::clamp<long long>(sum, -2147483647LL, 2147483647LL);
  return discounted(static_cast<int>(sum), discount);
}

}  // namespace shop_price
