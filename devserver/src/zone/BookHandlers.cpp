/*
 * Answers both book requests through bookReply(), which copies one member of player.whole into the
 * reply. A missing member, or one that is not an array, is sent as an empty array, so the client
 * can rely on its type.
 */
#include "devserver/src/zone/BookHandlers.h"

namespace devserver::zone {

namespace {

SocketReply bookReply(const PlayerState& player, const char* member) {
  Json::Value data(Json::objectValue);
  auto it = player.whole.find(member);
  data[member] = it != player.whole.end() && it->second.isArray() ? it->second : Json::Value(Json::arrayValue);
  return SocketReply::ok(data);
}

}  // namespace

SocketReply BookHandlers::handbook(ZoneSocketCall& call) { return bookReply(call.player, "handbooks"); }

SocketReply BookHandlers::equipbook(ZoneSocketCall& call) { return bookReply(call.player, "equipbooks"); }

}  // namespace devserver::zone
