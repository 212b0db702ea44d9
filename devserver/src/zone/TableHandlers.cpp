/*
 * Serves the zone's tables to a client in two steps: first the list of names and versions, then
 * one table by name. Failures travel inside a successful socket reply as an inner error code, so a
 * client must look there and not at the reply itself.
 */
#include "devserver/src/zone/TableHandlers.h"

#include "devserver/World.h"

namespace devserver::zone {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotFound = 4;

Json::Value inner(int code, const std::string& desc) {
  Json::Value data(Json::objectValue);
  data["errorCode"]["code"] = code;
  data["errorCode"]["desc"] = desc;
  return data;
}

}  // namespace

SocketReply TableHandlers::versions(ZoneSocketCall& call) {
  Json::Value data = inner(0, "");
  data["version"] = Json::Value(Json::arrayValue);
  for (const auto& [name, chart] : call.world.zone(call.session.zone).charts) {
    Json::Value row(Json::objectValue);
    row["chartName"] = name;
    row["officialVersion"] = chart.version;
    data["version"].append(row);
  }
  return SocketReply::ok(data);
}

SocketReply TableHandlers::download(ZoneSocketCall& call) {
  const Json::Value& name = call.arg("chartName");
  if (!name.isString()) return SocketReply::ok(inner(kBadRequest, "no chart name"));
  const Switches& switches = call.world.switches();
  // Counted before the name is looked up, so a request for an unknown chart counts too; only the
  // request whose count equals the switch fails.
  if (call.world.countDownload() == switches.failDownload)
    return SocketReply::ok(inner(kBadRequest, "download failed"));
  const auto& charts = call.world.zone(call.session.zone).charts;
  auto chart = charts.find(name.asString());
  if (chart == charts.end()) return SocketReply::ok(inner(kNotFound, "unknown chart"));
  // This answer has no inner error code at all, as an array has no members.
  if (switches.chartDataNotObject) return SocketReply::ok(Json::Value(Json::arrayValue));
  Json::Value data = inner(0, "");
  // With the switch on, the reply still says code 0 but lacks the table.
  if (!switches.chartMemberMissing) data[chart->first] = chart->second.rows;
  return SocketReply::ok(data);
}

}  // namespace devserver::zone
