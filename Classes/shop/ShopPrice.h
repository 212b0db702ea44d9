#pragma once

#include <string>

// Prices as the shop shows and charges them.
namespace shop_price {

// amount × factor truncated to whole units. The factor is a table's float: 0.9 is stored as 0.8999999761…, so a
// product that is whole in decimals (30 × 0.9) would lose a unit to the truncation; a margin of a millionth of
// the product (at least 0.001) keeps it. The local server computes the same.
int discounted(int amount, float factor);

// The store's total for n more units of a row: n × price, plus for a limited row the rising part, the sum of
// (b + k) × add for k = 0 to n − 1 with b already bought; then discounted.
int storeCost(int price, int add, bool limited, int bought, int n, float discount);

}  // namespace shop_price
