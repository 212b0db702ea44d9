#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::zone {

// The handbooks on the channel: "CSQ_GetHandbook" hands out the best rarity reached per hero type,
// "CSQ_GetEquipbook" every equipment prototype ever owned. Both books are kept up by the delta as cards and
// pieces are gained (see Delta::upsert); these only read them.
class BookHandlers {
 public:
  static SocketReply handbook(ZoneSocketCall& call);
  static SocketReply equipbook(ZoneSocketCall& call);
};

}  // namespace devserver::zone
