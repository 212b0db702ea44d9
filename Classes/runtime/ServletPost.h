#pragma once

#include <json/value.h>

#include <functional>
#include <string>

// Posts a form body to a servlet of the chosen zone through the engine's HTTP client and hands the answer
// to the main thread: the reply's "errorCode"."code" and "desc", or -1 and the localised "msg_2" when the
// transfer failed or the body is not JSON. What models use until the servlet request object is built.
class ServletPost {
 public:
  using Done = std::function<void(int code, const std::string& desc, const std::string& tag, const Json::Value& reply)>;

  static void send(const std::string& servlet, const std::string& tag, const std::string& body, Done done);
};
