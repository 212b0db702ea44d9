/*
 * Fronts the platform service for callers that set up or inspect it. Accessors reach the shared
 * state by passing a short lambda to the service's withState(), while custom handlers go through
 * setHandler(). install() ties the service to a Server by adding its POST route and rebuilding the
 * game data, so it belongs before any setGameData().
 */
#include "devserver/PlatformServer.h"

#include "devserver/Server.h"
#include "devserver/src/platform/PlatformCatalogHandlers.h"
#include "devserver/src/platform/PlatformService.h"

namespace devserver {

PlatformReply PlatformReply::ok(Json::Value data) {
  PlatformReply r;
  r.data = std::move(data);
  return r;
}

PlatformReply PlatformReply::error(int code, std::string message) {
  PlatformReply r;
  r.code = code;
  r.message = std::move(message);
  // An error carries null data, whatever a fresh reply starts with.
  r.data = Json::Value();
  return r;
}

PlatformServer::PlatformServer(PlatformOptions options)
    : _service(std::make_unique<platform::PlatformService>(std::move(options))) {}

// Defined here because destroying the unique_ptr needs the complete PlatformService type.
PlatformServer::~PlatformServer() = default;

// The base URL is read once and copied into the state, so the server's port must be settled before
// this call. Game data set earlier is overwritten.
void PlatformServer::install(Server& server) {
  std::string base = server.baseUrl();
  _service->withState([&](platform::PlatformState& s) {
    s.baseUrl = base;
    s.gameData = platform::PlatformCatalogHandlers::defaultGameData(base);
  });
  // The route holds this bare pointer, so the PlatformServer must outlive the last call the server
  // routes to it.
  platform::PlatformService* service = _service.get();
  server.onRoute("POST", kPath, [service](const RawCall& call) { return service->handle(call); });
}

std::string PlatformServer::publicKeyPem() const {
  return _service->withState([](platform::PlatformState& s) { return s.key.publicPem(); });
}

std::string PlatformServer::privateKeyPem() const {
  return _service->withState([](platform::PlatformState& s) { return s.key.privatePem(); });
}

void PlatformServer::onPlatform(std::string type, PlatformHandler handler) {
  _service->setHandler(std::move(type), std::move(handler));
}

// The caller gets a copy; edits take effect only when handed back through setGameData().
Json::Value PlatformServer::gameData() const {
  return _service->withState([](platform::PlatformState& s) { return s.gameData; });
}

void PlatformServer::setGameData(Json::Value data) {
  _service->withState([&](platform::PlatformState& s) { s.gameData = std::move(data); });
}

// Only the email is filled in, and the other identifiers stay empty.
void PlatformServer::addAccount(const std::string& email, const std::string& password) {
  _service->withState([&](platform::PlatformState& s) { s.accounts.create("", email, "", password); });
}

void PlatformServer::addNamedAccount(const std::string& name, const std::string& password) {
  _service->withState([&](platform::PlatformState& s) { s.accounts.create(name, "", "", password); });
}

// The same text is given for all three identifiers, so the caller need not say which kind it is.
// An unknown identifier gives false, just like a wrong password.
bool PlatformServer::passwordMatches(const std::string& identifier, const std::string& password) const {
  return _service->withState([&](platform::PlatformState& s) {
    platform::PlatformAccount* a = s.accounts.find(identifier, identifier, identifier);
    return a && s.accounts.checkPassword(*a, password);
  });
}

// An unknown uin gives a null value instead of an object with empty members.
Json::Value PlatformServer::accountOf(const std::string& uin) const {
  return _service->withState([&](platform::PlatformState& s) {
    platform::PlatformAccount* a = s.accounts.byUin(uin);
    Json::Value v;
    if (!a) return v;
    v["account"] = a->account;
    v["email"] = a->email;
    v["phone"] = a->phone;
    return v;
  });
}

int PlatformServer::mailsSent() const {
  return _service->withState([](platform::PlatformState& s) { return s.mailsSent; });
}

}  // namespace devserver
