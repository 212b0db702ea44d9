#pragma once

#include "devserver/Server.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "devserver/Types.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <map>
#include <optional>
#include <string>

namespace devserver::zone {

class ZoneService;

// The zone channel's connection rules: the first message is "CSQ_Init" with the session id; other messages
// before it get outer error 5 and the third closes the socket (1008); one live socket per session. Handlers of
// initialised sockets get the session, the role's state and a delta.
class ZoneChannel {
 public:
  explicit ZoneChannel(ZoneService& service) : _service(service) {}

  // The socket gate: an answer for a message of a socket not yet initialised, or nothing to let it through.
  std::optional<SocketReply> gate(const std::string& type, SocketId socket);
  void ended(SocketId socket);
  SocketReply init(SocketCall& call);
  // A handler of initialised sockets as a channel handler.
  SocketHandler wrap(ZoneSocketHandler handler);

 private:
  SocketReply run(const ZoneSocketHandler& handler, SocketCall& call);

  ZoneService& _service;
  std::map<SocketId, std::string> _sessionOf;  // initialised sockets
  std::map<SocketId, int> _refused;            // messages refused before init
};

}  // namespace devserver::zone
