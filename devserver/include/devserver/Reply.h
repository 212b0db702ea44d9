#pragma once

#include "devserver/Fault.h"

#include <json/value.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// An HTTP reply from a handler: status, body bytes and their type, extra headers, an optional fault.
struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool gzipAllowed = true;  // encoded when the server's GzipMode and the request agree
  std::optional<Fault> fault;

  static Reply json(const Json::Value& value, int status = 200);
  static Reply text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
  static Reply bytes(std::string body, std::string contentType);
  // {"errorCode":{"code":code,"desc":desc}} with the given HTTP status.
  static Reply errorCode(int code, const std::string& desc, int status = 200);
};

}  // namespace devserver
