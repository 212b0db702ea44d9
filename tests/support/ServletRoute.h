#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <string>

#include "devserver/Server.h"

namespace testing_support {

// One servlet request as a test's handler sees it: the body form-decoded, its "data" field parsed.
struct ServletCall {
  std::string method;
  std::string session;  // the gsessionId query
  std::string body;     // as it was sent
  std::map<std::string, std::string> form;
  Json::Value data;  // field "data" as JSON; null when absent or not JSON
  std::string acceptEncoding;
};
using ServletHandler = std::function<devserver::Reply(const ServletCall&)>;

// The zone's servlet transport until the local server has its own: POST and GET <zonePath>/<servlet>, the body
// form-decoded, a request without the session (or with another) answered with errorCode 5.
void addServlet(devserver::Server& server, const std::string& zonePath, const std::string& servlet,
                const std::string& session, ServletHandler handler);

}  // namespace testing_support
