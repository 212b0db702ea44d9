#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::zone {
class ZoneService;
}

namespace devserver::gate {

// The gate's one servlet: "GetResourceServlet" with "chartName=server_list" lists the zones.
class GateHandlers {
 public:
  static ServletReply serverList(zone::ZoneService& service, ServletCall& call);
};

}  // namespace devserver::gate
