/*
 * Builds HTTP replies; errorCode() goes through json() and bytes() through text(), so status and
 * body are set in two places only.
 */
#include "devserver/Reply.h"

#include "devserver/src/net/JsonText.h"

#include <utility>

namespace devserver {

Reply Reply::json(const Json::Value& value, int status) {
  Reply r;
  r.status = status;
  r.body = net::JsonText::write(value);
  return r;
}

Reply Reply::text(std::string body, std::string contentType, int status) {
  Reply r;
  r.status = status;
  r.contentType = std::move(contentType);
  r.body = std::move(body);
  return r;
}

Reply Reply::bytes(std::string body, std::string contentType) { return text(std::move(body), std::move(contentType)); }

// The code in the body and the HTTP status are independent, so a caller wanting 404 in both passes
// it twice.
Reply Reply::errorCode(int code, const std::string& desc, int status) {
  Json::Value v(Json::objectValue);
  v["errorCode"]["code"] = code;
  v["errorCode"]["desc"] = desc;
  return json(v, status);
}

}  // namespace devserver
