// The zone login servlet's answer as the login road reads it, then stored into the zone holder.
#include <vector>

#include "account/ZoneLoginReply.h"
#include "fuzz/FuzzSupport.h"
#include "net/HttpHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZoneLoginReply reply;
  if (!reply.parse(std::vector<std::uint8_t>(data, data + size))) return 0;
  reply.complete();
  HttpHost::Host()->setBaseAddress("http://127.0.0.1:9/zone/1");
  reply.storeIn(*HttpHost::Host());
  HttpHost::Host()->make("PVEServlet", true);
  return 0;
}
