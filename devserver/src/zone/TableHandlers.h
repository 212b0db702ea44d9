#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::zone {

// The zone's tables over the channel: "CSQ_GetGameBaseInfo" lists their versions, "CSQ_GetGameResource" hands
// one out. Both answer their result inside the data ("errorCode").
class TableHandlers {
 public:
  static SocketReply versions(ZoneSocketCall& call);
  static SocketReply download(ZoneSocketCall& call);
};

}  // namespace devserver::zone
