#pragma once

#include "devserver/Delta.h"
#include "devserver/PlayerState.h"
#include "devserver/RawCall.h"
#include "devserver/Types.h"

#include <json/value.h>

#include <map>
#include <optional>
#include <string>

namespace devserver {

class Server;
class World;

namespace world {
struct ZoneSession;
}

// One gate or zone servlet request as its handler sees it: the decoded form, the session's role and its state
// (zone servlets other than the login), the delta that records changes, and the world.
class ServletCall {
 public:
  struct Parts {
    std::string servlet;
    int zone = 0;  // 0 for the gate
    std::map<std::string, std::string> form;
    Json::Value data{Json::objectValue};
    world::ZoneSession* session = nullptr;
    PlayerState* player = nullptr;
    Delta* delta = nullptr;
  };

  ServletCall(const RawCall& http, Parts parts, World& world, Server& server);

  const std::string& servlet() const { return _parts.servlet; }
  int zone() const { return _parts.zone; }
  const RawCall& http() const { return _http; }
  // A form field, decoded; "data" is also parsed as data().
  std::optional<std::string> field(const std::string& name) const;
  // The "data" field as JSON; {} for an empty body or no such field.
  const Json::Value& data() const { return _parts.data; }
  std::optional<int> bodyType() const;
  bool emptyBody() const { return _http.body().empty(); }

  // The role of the session; 0 without one.
  AccountId role() const;
  world::ZoneSession* session() { return _parts.session; }
  // Null without a session.
  PlayerState* player() { return _parts.player; }
  // Throws std::logic_error without a session.
  Delta& delta();
  World& world() { return _world; }
  Server& server() { return _server; }

 private:
  const RawCall& _http;
  Parts _parts;
  World& _world;
  Server& _server;
};

}  // namespace devserver
