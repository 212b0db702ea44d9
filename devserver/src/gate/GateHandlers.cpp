/*
 * Answers the request for the zone list. An unknown chart name is refused first, then a configured
 * gate error takes precedence over the list; the empty-list switch still gives a successful reply,
 * with an empty array.
 */
#include "devserver/src/gate/GateHandlers.h"

#include "devserver/World.h"
#include "devserver/src/zone/ZoneService.h"

namespace devserver::gate {

namespace {

constexpr const char* kServerList = "server_list";
constexpr int kBadRequest = 1;

}  // namespace

ServletReply GateHandlers::serverList(zone::ZoneService& service, ServletCall& call) {
  if (call.field("chartName").value_or("") != kServerList) return ServletReply::error(kBadRequest, "unknown chart");
  const Switches& switches = call.world().switches();
  if (switches.gateCode != 0) return ServletReply::error(switches.gateCode, switches.gateDesc);
  Json::Value list(Json::arrayValue);
  if (!switches.gateEmptyList) {
    for (const auto& zone : call.world().zones()) {
      Json::Value row(Json::objectValue);
      // The id goes out as text, and the address comes from the zone service rather than from the
      // zone itself.
      row["gameserver"] = std::to_string(zone.id);
      row["serverIdName"] = zone.idName;
      row["serverName"] = zone.name;
      row["address"] = service.zoneAddress(zone);
      row["status"] = zone.status;
      list.append(row);
    }
  }
  Json::Value members(Json::objectValue);
  members[kServerList] = list;
  return ServletReply::ok(members);
}

}  // namespace devserver::gate
