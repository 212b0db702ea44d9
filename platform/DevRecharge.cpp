/*
 * Turns a payment order into a form post to the game server and reports the result as text. The
 * order is parsed first, so a malformed one causes no network traffic; then a curl handle made for
 * this call sends the form with the token header, and only status 200 counts as success.
 */
#include "platform/DevRecharge.h"

#include <curl/curl.h>
#include <json/json.h>

#include <memory>

#include "engine/net/CurlHandle.h"

namespace platform {

namespace {

// libcurl aborts the transfer unless the callback returns the full byte count.
size_t keep(char* data, size_t size, size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}

std::optional<long long> wholeNumber(const Json::Value& v) {
  // A number written as 5.0 passes as 5, while the quoted text "5" or a negative number gives
  // nothing.
  if (!v.isIntegral() || v.asLargestInt() < 0) return std::nullopt;
  return static_cast<long long>(v.asLargestInt());
}

}  // namespace

DevRecharge::DevRecharge(std::string serverBase, std::string controlToken)
    : _serverBase(std::move(serverBase)), _controlToken(std::move(controlToken)) {}

std::optional<std::string> DevRecharge::formOf(const std::string& order) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(order.data(), order.data() + order.size(), &root, nullptr) || !root.isObject())
    return std::nullopt;
  // A missing member reads as JSON null, which is refused like any other non-number.
  auto role = wholeNumber(root["useruid"]);
  auto row = wholeNumber(root["prodId"]);
  if (!role || !row) return std::nullopt;
  // An order with useruid 12 and prodId 3 gives "role=12&row=3"; digits need no URL encoding.
  return "role=" + std::to_string(*role) + "&row=" + std::to_string(*row);
}

std::string DevRecharge::operator()(const std::string& order) const {
  std::optional<std::string> form = formOf(order);
  if (!form) return "the order names no role and recharge row";
  engine::CurlHandle handle;
  if (!handle.valid()) return "no connection to the game server";
  handle.configure(_serverBase + kPath, kSeconds, kSeconds);
  CURL* curl = handle.get();
  std::string header = std::string(kTokenHeader) + ": " + _controlToken;
  curl_slist* headers = curl_slist_append(nullptr, header.c_str());
  std::string body;
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer, so form must live until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  CURLcode code = curl_easy_perform(curl);
  // The handle lets go of the header list before the list is freed.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  if (code != CURLE_OK) return "the game server cannot be reached: " + handle.errorText(code);
  long status = handle.status();
  if (status != 200) return "the game server refused the recharge (" + std::to_string(status) + ")";
  return std::string();
}

}  // namespace platform
