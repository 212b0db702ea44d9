#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shop/StoreProduct.h"

// A platform store's price look-up. A variant that asks its store leaves the request pending; the Java store
// helper reads the pending ids and answers through the exports, from any of its threads. The result callback
// runs once, on the main thread.
class StoreHelper {
 public:
  using StartCallback = std::function<void()>;
  // The rows and no error on success.
  using ResultCallback =
      std::function<void(const std::vector<StoreProduct>& products, std::optional<std::string> error)>;

  // The Google Play variant, made on first use, never destroyed.
  static StoreHelper* shared();
  virtual ~StoreHelper() = default;

  virtual void requestProductInfos(const std::vector<std::string>& productIds, StartCallback start,
                                   ResultCallback result) = 0;

  // Any thread.
  void setPending(std::vector<std::string> productIds, StartCallback start, ResultCallback result);
  // The pending request's ids; nothing when none is pending.
  std::optional<std::vector<std::string>> pendingProductIds() const;
  // The Java side's answer {"products":[{"sku","price"}]}: the ids are forgotten, and a pending result callback
  // is scheduled once on the main thread with the rows and no error; then both callbacks are forgotten.
  void onGotProducts(const std::string& json);
  // The rows of an answer; none for a text that does not parse, and a row without a text member is skipped.
  static std::vector<StoreProduct> parseProducts(const std::string& json);

 protected:
  StoreHelper() = default;

 private:
  mutable std::mutex _mutex;
  std::optional<std::vector<std::string>> _pendingIds;
  StartCallback _start;
  ResultCallback _result;
};
