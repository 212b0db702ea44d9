/*
 * Holds one price request at a time between the game and the Java store helper. setPending stores
 * the ids and callbacks, pendingProductIds hands out a copy of the ids, and onGotProducts empties
 * the slot and posts the parsed rows to the main thread. One mutex guards the slot, as these calls
 * may come from different threads.
 */
#include "shop/StoreHelper.h"

#include <json/json.h>

#include <memory>

#include "platform/JavaAnswers.h"
#include "shop/StoreHelperGooglePlay.h"

StoreHelper* StoreHelper::shared() {
  static StoreHelper* helper = new StoreHelperGooglePlay();
  return helper;
}

void StoreHelper::setPending(std::vector<std::string> productIds, StartCallback start, ResultCallback result) {
  std::lock_guard<std::mutex> lock(_mutex);
  _pendingIds = std::move(productIds);
  _start = std::move(start);
  _result = std::move(result);
}

std::optional<std::vector<std::string>> StoreHelper::pendingProductIds() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _pendingIds;
}

std::vector<StoreProduct> StoreHelper::parseProducts(const std::string& json) {
  std::vector<StoreProduct> rows;
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(json.data(), json.data() + json.size(), &root, nullptr) || !root.isObject()) return rows;
  const Json::Value& products = root["products"];
  if (!products.isArray()) return rows;
  for (const Json::Value& product : products) {
    // Both members must be JSON strings: {"sku":"a","price":5} adds no row, while the rows around
    // it are kept.
    if (!product.isObject() || !product["sku"].isString() || !product["price"].isString()) continue;
    rows.push_back({product["sku"].asString(), product["price"].asString()});
  }
  return rows;
}

void StoreHelper::onGotProducts(const std::string& json) {
  ResultCallback result;
  {
    // The callback is moved out under the lock, so a second answer finds none and stops at the
    // check below. Parsing and posting then run without holding the mutex.
    std::lock_guard<std::mutex> lock(_mutex);
    _pendingIds.reset();
    result = std::move(_result);
    _result = nullptr;
    _start = nullptr;
  }
  if (!result) return;
  std::vector<StoreProduct> rows = parseProducts(json);
  platform::JavaAnswers::runOnMain([result, rows] { result(rows, std::nullopt); });
}
