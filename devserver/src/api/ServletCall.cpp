/*
 * Gives a servlet handler its view of a request: form fields, JSON data, session role and player
 * state.
 */
#include "devserver/ServletCall.h"

#include "devserver/src/world/Sessions.h"

#include <stdexcept>
#include <utility>

namespace devserver {

ServletCall::ServletCall(const RawCall& http, Parts parts, World& world, Server& server)
    : _http(http), _parts(std::move(parts)), _world(world), _server(server) {}

std::optional<std::string> ServletCall::field(const std::string& name) const {
  auto it = _parts.form.find(name);
  if (it == _parts.form.end()) return std::nullopt;
  return it->second;
}

std::optional<int> ServletCall::bodyType() const {
  // On a const value a missing member reads as null, which is not an int, so the result is empty.
  const Json::Value& type = _parts.data["type"];
  if (!type.isInt()) return std::nullopt;
  return type.asInt();
}

// Returns 0 when the request has no session.
AccountId ServletCall::role() const { return _parts.session ? _parts.session->role : 0; }

Delta& ServletCall::delta() {
  // Throws instead of returning a null reference, so check that the servlet has player state
  // first.
  if (!_parts.delta) throw std::logic_error("servlet " + _parts.servlet + " has no player state");
  return *_parts.delta;
}

}  // namespace devserver
