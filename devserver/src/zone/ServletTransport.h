#pragma once

#include "devserver/Delta.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/ServletReply.h"
#include "devserver/src/net/HttpRoutes.h"

#include <json/value.h>

#include <map>
#include <optional>
#include <string>

namespace devserver::zone {

class ZoneService;

// The servlet transport of the gate ("/gate/<Servlet>") and the zones ("/zone/<z>/<Servlet>"): form-decoded
// bodies with their "data" JSON, the session of the query's "gsessionId", the handler by servlet and body
// "type", the reply's "errorCode" and the recorded state changes at its top level.
class ServletTransport {
 public:
  explicit ServletTransport(ZoneService& service) : _service(service) {}

  Reply handle(const RawCall& call);
  // How the request log and the faults name the request.
  net::CallKey classify(const RawCall& call) const;

 private:
  struct Target {
    int zone = 0;  // 0: the gate
    std::string servlet;
  };
  struct Body {
    std::map<std::string, std::string> form;
    Json::Value data{Json::objectValue};
    bool wellFormed = true;
    std::string problem;  // when not well formed: what is wrong with "data", said to the sender
  };

  static std::optional<Target> target(const std::string& path);
  Body decode(const std::string& body) const;
  bool knownTarget(const Target& t) const;
  static bool needsSession(const Target& t);
  static Reply reply(const ServletReply& answer, const Delta* changes);

  ZoneService& _service;
};

}  // namespace devserver::zone
