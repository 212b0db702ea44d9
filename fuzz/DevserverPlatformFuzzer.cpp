// Requests to the platform account server ("POST /json") as the server decodes and answers them: the envelope,
// the type dispatch and every default handler's reading of its members.
#include "devserver/RawCall.h"
#include "devserver/src/platform/PlatformService.h"
#include "fuzz/DevserverPeer.h"
#include "fuzz/FuzzSupport.h"

#include <json/value.h>

#include <memory>

namespace {

devserver::platform::PlatformService& service() {
  // One key pair for the run: making one per input would be most of the time spent.
  static devserver::platform::PlatformService instance{devserver::PlatformOptions()};
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  service();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  devserver::RawCall call("POST", "/json", {{"content-type", "application/json"}}, fuzzing::text(data, size));
  // A handler that throws would be a 500 in the server; here it is a crash the fuzzer keeps.
  devserver::Reply reply = service().handle(call);
  Json::Value root;
  fuzzing::require(reply.status == 200 && fuzzing::jsonObject(reply.body, root));
  const Json::Value& code = root["error"]["code"];
  fuzzing::require(root["id"] == 0 && code.isInt() && root["error"]["message"].isString());
  // "data" with success only; a typed answer names the reply class, never the request's.
  fuzzing::require(root.isMember("data") == (code.asInt() == 0));
  fuzzing::require(!root.isMember("type") || root["type"].asString().rfind("CSA_", 0) == 0);
  return 0;
}
