/*
 * Runs one chat ring per zone, kept in memory in _rings. A ring is made and seeded from the
 * "social" rule when lines() first reads it; sending appends to it and pushes the line to the
 * other roles of the zone, and entering reads the newest lines back. Because the dates in a ring
 * have to rise from front to back, readers can stop at the first line that is not newer than the
 * one they know. Sending costs items, taken only after the text and the stock have passed their
 * checks.
 */
#include "devserver/src/zone/WorldChatHandlers.h"

#include "devserver/src/rules/RoleStock.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/Utf8.h"
#include "devserver/src/zone/ZoneNames.h"
#include "devserver/src/zone/ZoneService.h"

#include <memory>

namespace devserver::zone {

namespace {

int zoneWorldPar(World& world, int zone, const char* key) {
  const Zone* z = world.findZone(zone);
  if (!z) return 0;
  auto chart = z->charts.find("r_worldpar");
  if (chart == z->charts.end() || !chart->second.rows.isObject()) return 0;
  return rules::TableRows::intOf(chart->second.rows, key, 0);
}

Json::Value line(const PlayerState& from, const std::string& text, std::int64_t date) {
  Json::Value row(Json::objectValue);
  row["from_id"] = Json::Int64(from.roleId());
  row["from_name"] = rules::TableRows::textOf(from.role, "roleName");
  row["message"] = text;
  row["date"] = Json::Int64(date);
  return row;
}

}  // namespace

void WorldChatHandlers::install(ZoneService& s) {
  // The rings live in this one object, which the routes share; a second set would have chats of
  // its own.
  auto handlers = std::make_shared<WorldChatHandlers>(s.server(), s.world());
  auto route = [&s, handlers](const char* type, SocketReply (WorldChatHandlers::*handler)(ZoneSocketCall&)) {
    s.onZoneSocket(type, [handlers, handler](ZoneSocketCall& call) { return ((*handlers).*handler)(call); });
  };
  route(message::kWorldChatIn, &WorldChatHandlers::enter);
  route(message::kWorldChatSend, &WorldChatHandlers::send);
  route(message::kWorldChatOut, &WorldChatHandlers::leave);
}

const std::deque<Json::Value>& WorldChatHandlers::lines(int zone) {
  auto found = _rings.find(zone);
  if (found != _rings.end()) return found->second;
  // The entry is created before the seeds are read, so a zone without usable seeds keeps an empty
  // ring and is not seeded again later.
  std::deque<Json::Value>& ring = _rings[zone];
  const Json::Value& seeds = _world.rule("social")["worldLines"];
  if (!seeds.isArray()) return ring;
  std::vector<std::pair<const PlayerState*, std::string>> own;
  for (const Json::Value& seed : seeds) {
    if (!seed.isObject() || !seed["role"].isInt64() || !seed["message"].isString()) continue;
    const PlayerState* from = _world.player(seed["role"].asInt64());
    // Seeds naming an unknown role or one from another zone are dropped, so each zone shows only
    // lines of its own players.
    if (from && from->zone == zone) own.emplace_back(from, seed["message"].asString());
  }
  // Spaced a minute apart, the last a minute before the zone's chat is first read.
  std::int64_t date = _world.nowMs() - static_cast<std::int64_t>(own.size()) * kSeedSpacingMs;
  for (const auto& [from, text] : own) ring.push_back(line(*from, text, date += kSeedSpacingMs));
  while (ring.size() > kRing) ring.pop_front();
  return ring;
}

SocketReply WorldChatHandlers::enter(ZoneSocketCall& call) {
  const Json::Value& after = call.arg("date");
  if (!after.isNull() && !after.isInt64()) return SocketReply::failure(1, "bad date");
  const std::deque<Json::Value>& ring = lines(call.player.zone);
  Json::Value rows(Json::arrayValue);
  // Walks from the newest line back, so the rows are newest first and a full page drops the older
  // ones.
  for (auto it = ring.rbegin(); it != ring.rend() && static_cast<int>(rows.size()) < kPage; ++it) {
    if (after.isInt64() && (*it)["date"].asInt64() <= after.asInt64()) break;
    rows.append(*it);
  }
  Json::Value data(Json::objectValue);
  data["messages"] = rows;
  return SocketReply::ok(data);
}

SocketReply WorldChatHandlers::send(ZoneSocketCall& call) {
  const Json::Value& text = call.arg("message");
  if (!text.isString() || text.asString().empty() || text.asString().size() > kMaxLineBytes ||
      !rules::Utf8::valid(text.asString()))
    return SocketReply::failure(1, "bad message");
  const int itemId = zoneWorldPar(call.world, call.player.zone, "chatitem");
  // At least one item is charged, even when the table has no price or a price of 0.
  const int price = std::max(1, zoneWorldPar(call.world, call.player.zone, "chatitemnumber"));
  const Json::Value* stack = rules::RoleStock::stack(call.player, itemId);
  if (!stack || rules::TableRows::intOf(*stack, "itemNum", 0) < price)
    return SocketReply::failure(kNoChatItem, "喇叭不足");
  // Worked out before take() is handed the same stack, so the number in the reply does not depend
  // on what becomes of the row.
  const int left = rules::TableRows::intOf(*stack, "itemNum", 0) - price;
  rules::RoleStock::take(call.delta, *stack, price);

  // Called for its seeding: on a zone not read yet, the plain _rings[] below would create an empty
  // ring, and lines() would then never seed it.
  lines(call.player.zone);
  std::deque<Json::Value>& ring = _rings[call.player.zone];
  // A line never dates before the one it follows, so "newer than" stays exact.
  std::int64_t date = call.world.nowMs();
  // If the last line is dated 5000 and the clock also says 5000, the new one gets 5001, so a
  // client asking for lines after 5000 still receives it.
  if (!ring.empty()) date = std::max(date, ring.back()["date"].asInt64() + 1);
  const Json::Value row = line(call.player, text.asString(), date);
  ring.push_back(row);
  while (ring.size() > kRing) ring.pop_front();

  Json::Value pushed(Json::objectValue);
  pushed["messages"].append(row);
  for (std::int64_t role : call.world.roles()) {
    const PlayerState* other = call.world.player(role);
    // The sender is left out because its own reply carries the line.
    if (other && other != &call.player && other->zone == call.player.zone)
      _server.push(static_cast<AccountId>(role), message::kWorldChatPush, pushed);
  }
  Json::Value data(Json::objectValue);
  data["message"] = row["message"];
  data["date"] = row["date"];
  data["item_id"] = itemId;
  data["item_num"] = left;
  return SocketReply::ok(data);
}

// Entering records no membership and pushes go by zone, so there is nothing to undo.
SocketReply WorldChatHandlers::leave(ZoneSocketCall&) { return SocketReply::ok(); }

}  // namespace devserver::zone
