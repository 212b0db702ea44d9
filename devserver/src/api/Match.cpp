/*
 * Selects requests by channel, exact key and, if set, body type, and carries a remaining count
 * beside the selection.
 */
#include "devserver/Match.h"

#include <utility>

namespace devserver {

Match Match::raw(std::string path) {
  Match m;
  m.channel = Channel::Raw;
  m.key = std::move(path);
  return m;
}

Match Match::socket(std::string type) {
  Match m;
  m.channel = Channel::Socket;
  m.key = std::move(type);
  return m;
}

Match Match::servlet(std::string name) {
  Match m;
  m.channel = Channel::Servlet;
  m.key = std::move(name);
  return m;
}

Match& Match::times(int n) {
  // Negative counts are clamped to 0 because -1 is what always() stores: times(-3) gives 0.
  remaining = n < 0 ? 0 : n;
  return *this;
}

Match& Match::always() {
  remaining = -1;
  return *this;
}

Match& Match::withBodyType(int type) {
  bodyType = type;
  return *this;
}

// Neither reads nor lowers remaining, so counting the uses is left to the caller.
bool Match::matches(Channel c, const std::string& k, std::optional<int> type) const {
  if (c != channel || k != key) return false;
  return !bodyType || (type && *type == *bodyType);
}

}  // namespace devserver
