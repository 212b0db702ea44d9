#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::zone {

// Entering the game and the channel's social start-up: "CSQ_EnterGame" hands out the whole state, the done
// tutorials and, on the first enter game of a server day, the continuous-login reward; "CSQ_SocialSync" the
// friends and messages; "CSF_Message" marks messages delivered.
class EnterGameHandlers {
 public:
  static SocketReply enterGame(ZoneSocketCall& call);
  static SocketReply socialSync(ZoneSocketCall& call);
  static SocketReply messagesDelivered(ZoneSocketCall& call);
};

}  // namespace devserver::zone
