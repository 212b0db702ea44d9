// Replies of the platform account server: the envelope and every message and record type it can carry.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/support/JSONPacket.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  tolvask::platform_packets_codec::init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolvask::JSONPacket packet(fuzzing::text(data, size));
  if (!packet.wasObject()) return 0;
  if (packet.data()) packet.data()->toJson();
  // A decoded packet written out reads back to the same envelope. Only a failure carries its text, and a
  // payload with nothing set is written as null, so it may come back without one.
  tolvask::JSONPacket again(packet.toString());
  const bool same = again.wasObject() && again.id() == packet.id() && again.code() == packet.code() &&
                    (packet.code() == 0 || again.message() == packet.message()) &&
                    (!again.data() || (packet.data() && again.data()->GetTypeName() == packet.data()->GetTypeName()));
  fuzzing::require(same);
  return 0;
}
