#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::zone {

// Entering the game: "CSQ_EnterGame" hands out the whole state, the done tutorials and, on the first enter game
// of a server day, the continuous-login reward.
class EnterGameHandlers {
 public:
  static SocketReply enterGame(ZoneSocketCall& call);
};

}  // namespace devserver::zone
