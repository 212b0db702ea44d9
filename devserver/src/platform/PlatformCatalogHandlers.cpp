/*
 * Answers the catalogue and order requests from fixed values and the few fields kept in
 * PlatformState. A handler that has checks runs them first and returns the error reply they filled
 * in, so reply data is built just for a request that passed. The addresses come from
 * state.gameData and state.baseUrl, which have to be filled beforehand. Orders are not stored:
 * createOrder hands out the next number from the state, and signedOrder looks at the signature,
 * the session and the game id.
 */
#include "devserver/src/platform/PlatformCatalogHandlers.h"

#include "devserver/src/platform/PlatformCodes.h"

namespace devserver::platform {
namespace {

constexpr int kProductId = 1;

Json::Value product() {
  Json::Value p(Json::objectValue);
  p["id"] = kProductId;
  p["name"] = "60 gems";
  p["type"] = 1;
  p["price"] = 6.0;
  p["description"] = "a handful of gems";
  return p;
}

// The game id and the client id of the game-data requests; otherwise the error reply.
bool checkGameAndClient(const PlatformState& state, const PlatformCall& call, PlatformReply* error) {
  // A missing or null client_id passes, since integer() accepts both; the number 7 sent as text
  // does not.
  if (!PlatformInput::integer(call.data, "client_id")) {
    *error = PlatformReply::error(kMalformed, "malformed request");
    return false;
  }
  return state.checkGame(call.data, error);
}

}  // namespace

Json::Value PlatformCatalogHandlers::defaultGameData(const std::string& baseUrl) {
  Json::Value d(Json::objectValue);
  d["need_upgrade"] = false;
  d["latest_version"] = "1.0.0";
  d["latest_upgrade"] = "";
  d["download_url"] = "";
  d["cluster_id"] = 1;
  // gameRoute and gameList look this value up under the same key, so the spelling has to stay
  // equal in all three.
  d["websit"] = baseUrl + "/web";
  d["master"] = baseUrl + "/gate";
  d["status"] = 0;
  d["note"] = "";
  d["fix_note"] = "";
  d["res_url"] = baseUrl + "/res";
  d["res_list"] = Json::Value(Json::arrayValue);
  return d;
}

PlatformReply PlatformCatalogHandlers::gameData(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!checkGameAndClient(state, call, &error)) return error;
  return PlatformReply::ok(state.gameData);
}

PlatformReply PlatformCatalogHandlers::gameRoute(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!checkGameAndClient(state, call, &error)) return error;
  // Through a const reference a key absent from gameData reads as null and is not inserted into
  // the shared state.
  const Json::Value& g = state.gameData;
  Json::Value d(Json::objectValue);
  // These six keep their names in the route reply; the three below are renamed with a "cluster_"
  // prefix.
  for (const char* key : {"need_upgrade", "latest_version", "latest_upgrade", "download_url", "cluster_id", "websit"})
    d[key] = g[key];
  d["cluster_master"] = g["master"];
  d["cluster_status"] = g["status"];
  d["cluster_note"] = g["note"];
  return PlatformReply::ok(d);
}

PlatformReply PlatformCatalogHandlers::gameList(PlatformState& state, const PlatformCall&) {
  Json::Value game(Json::objectValue);
  game["game_id"] = state.gameId;
  game["name"] = "Valemoor";
  game["icon"] = "";
  game["description"] = "";
  game["developer_id"] = 1;
  game["developer_name"] = "";
  game["category"] = "";
  game["website"] = state.gameData["websit"];
  game["cdate"] = Json::Int64(0);
  Json::Value d(Json::objectValue);
  // append turns the null member into an array, so no empty array has to be set first.
  d["games"].append(game);
  return PlatformReply::ok(d);
}

PlatformReply PlatformCatalogHandlers::gameServers(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!state.checkGame(call.data, &error)) return error;
  Json::Value server(Json::objectValue);
  server["server_id"] = 1;
  server["host"] = state.baseUrl + "/zone/1";
  server["area"] = "1";
  server["name"] = "S1";
  server["status"] = 5;
  Json::Value d(Json::objectValue);
  d["servers"].append(server);
  d["login_servers"].append(1);
  return PlatformReply::ok(d);
}

PlatformReply PlatformCatalogHandlers::gameProducts(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!state.checkGame(call.data, &error)) return error;
  Json::Value d(Json::objectValue);
  d["products"].append(product());
  return PlatformReply::ok(d);
}

PlatformReply PlatformCatalogHandlers::createOrder(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  // The || stops at the first failure, so error holds the session's or signature's reply even when
  // the game id is wrong too.
  if (!state.signedSession(call, &error) || !state.checkGame(call.data, &error)) return error;
  const Json::Value& productId = call.data["product_id"];
  // Null is not an int, so unlike client_id this member must be present.
  if (!productId.isInt()) return PlatformReply::error(kMalformed, "malformed request");
  if (productId.asInt() != kProductId) return PlatformReply::error(kUnknownProduct, "unknown product");
  Json::Value d(Json::objectValue);
  // The number goes out as text: "1" for the first order, then "2". It is taken after the checks,
  // so a refused request uses up none.
  d["order_id"] = std::to_string(state.nextOrder++);
  return PlatformReply::ok(d);
}

PlatformReply PlatformCatalogHandlers::signedOrder(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!state.signedSession(call, &error) || !state.checkGame(call.data, &error)) return error;
  return PlatformReply::ok();
}

}  // namespace devserver::platform
