/*
 * Carries the HTTP and socket traffic of the zone tests and turns every answer into a Json::Value.
 * A login stores the session and role, and later posts and gets add that session to the URL, so
 * login() has to come first. Text that does not parse becomes a null value, which code() reports
 * as -1, so a broken reply fails a test's comparison. The socket side pairs requests with replies
 * by id and can wait for a push by type.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/src/net/JsonText.h"

#include <cstdint>

namespace devserver_test {

devserver::ServerOptions ManualClock::options(const std::string& fixture) const {
  devserver::ServerOptions o = testing_support::LoopbackServer::fixtureOptions(fixture);
  // The lambda keeps its own copy of the pointer and not this, so the server follows the same
  // counter without referring to the ManualClock object.
  auto clock = ms;
  o.nowMs = [clock] { return clock->load(); };
  return o;
}

devserver::ServerOptions demoWorldOptions() {
  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  return options;
}

std::string ZoneClient::zoneUrl(const std::string& servlet) const {
  return _server.url("/zone/" + std::to_string(_zone) + "/" + servlet);
}

Json::Value ZoneClient::gate(const std::string& body) {
  return parse(HttpProbe::post(_server.url("/gate/GetResourceServlet"), body).body).value_or(Json::Value());
}

Json::Value ZoneClient::login(const std::string& form) {
  const Json::Value reply = parse(HttpProbe::post(zoneUrl("PlatLoginServlet"), form).body).value_or(Json::Value());
  int c = code(reply);
  // Codes 0 and 16 both update the stored session and role; after any other code the earlier
  // values stay in use.
  if (c == 0 || c == 16) {
    session = reply["gsessionId"].isString() ? reply["gsessionId"].asString() : "";
    role = reply["userId"].isInt64() ? reply["userId"].asInt64() : 0;
  }
  return reply;
}

Json::Value ZoneClient::post(const std::string& servlet, const std::string& body) {
  return parse(HttpProbe::post(zoneUrl(servlet) + "?gsessionId=" + session, body).body).value_or(Json::Value());
}

Json::Value ZoneClient::get(const std::string& servlet) {
  return parse(HttpProbe::get(zoneUrl(servlet) + "?gsessionId=" + session).body).value_or(Json::Value());
}

int ZoneClient::code(const Json::Value& reply) {
  // The checks run from the outside in, so no member is looked up in a value of the wrong type.
  if (!reply.isObject() || !reply["errorCode"].isObject() || !reply["errorCode"]["code"].isInt()) return -1;
  return reply["errorCode"]["code"].asInt();
}

std::optional<Json::Value> ZoneClient::parse(const std::string& text) {
  static const devserver::net::JsonText reader(64, SIZE_MAX);
  return reader.parse(text);
}

Json::Value ZoneSocket::init(const std::string& session, std::int64_t id) {
  Json::Value data(Json::objectValue);
  data["session_id"] = session;
  return request("CSQ_Init", id, data);
}

Json::Value ZoneSocket::request(const std::string& type, std::int64_t id, const Json::Value& data) {
  probe.sendMessage(type, id, data);
  // Frames with another id or none, such as pushes, are dropped while waiting, so a later pushOf()
  // cannot find them. When no frame comes in time, the result is null.
  while (auto frame = probe.readJson()) {
    if ((*frame)["id"].isInt64() && (*frame)["id"].asInt64() == id) return *frame;
  }
  return Json::Value();
}

Json::Value ZoneSocket::pushOf(const char* type) {
  // Looks at six frames at most and waits up to a second for each; frames of other types are lost.
  for (int i = 0; i < 6; ++i) {
    std::optional<Json::Value> frame = probe.readJson(std::chrono::milliseconds(1000));
    if (!frame) break;
    if ((*frame)["type"] == type) return *frame;
  }
  return Json::Value();
}

}  // namespace devserver_test
