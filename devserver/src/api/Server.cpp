/*
 * Assembles the development server from a network core and, when there is a world, a zone service
 * on top of it. The constructor registers the static folders and then builds the zone from a given
 * seed or from the data directory. Later changes to routes, handlers, faults, sockets and sessions
 * are handed to the core through runOnServer(). Calls that need a world throw std::logic_error
 * when none was loaded.
 */
#include "devserver/Server.h"

#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/SocketSession.h"
#include "devserver/src/net/StaticFiles.h"
#include "devserver/src/world/WorldLoader.h"
#include "devserver/src/zone/ZoneService.h"

#include <stdexcept>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

namespace devserver {

namespace {

// Folders of the data dir served as they are.
constexpr const char* kImagesDir = "images";
constexpr const char* kImagesPrefix = "/img/";
constexpr const char* kWebDir = "web";
constexpr const char* kWebPrefix = "/web/";

Reply fileReply(const net::StaticFiles& files, const std::string& name) {
  auto path = files.find(name);
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  // One test covers both a name that was not found, where the stream was never opened, and a file
  // that could not be opened.
  if (!in.is_open()) return Reply::errorCode(404, "not found", 404);
  std::ostringstream content;
  content << in.rdbuf();
  return Reply::bytes(content.str(), net::StaticFiles::contentType(name));
}

}  // namespace

// A world in the options wins over one in the data directory. With neither, the constructor
// returns early and _zone stays null, leaving a server for plain routes and sockets.
Server::Server(ServerOptions options) : _core(std::make_unique<net::ServerCore>(std::move(options))) {
  // Registered first, so a test's own routes for these paths win.
  const auto& dataDir = _core->options().dataDir;
  if (!dataDir.empty()) {
    serveFiles(kImagesPrefix, dataDir / kImagesDir);
    serveFiles(kWebPrefix, dataDir / kWebDir);
  }
  // Read back from the core, because the options argument has been moved from.
  const ServerOptions& set = _core->options();
  if (!set.world && !world::WorldLoader::holdsWorld(dataDir)) return;
  const std::filesystem::path resources =
      set.clientResources.empty() ? std::filesystem::path(DEVSERVER_CLIENT_RESOURCES) : set.clientResources;
  WorldSeed seed = set.world ? set.world->seed() : world::WorldLoader::load(dataDir, resources);
  net::ServerCore* core = _core.get();
  // The world takes its time from the core's clock, so both share one notion of now.
  auto world = std::make_unique<World>(
      std::move(seed), set.stateDir, [core] { return core->nowMs(); }, set.utcOffsetMinutes);
  // Seeded before the zone service receives the world, so that its draws follow the fixed seed
  // from the start.
  if (set.drawSeed) world->seedDraws(*set.drawSeed);
  _core->runOnServer([&] { _zone = std::make_unique<zone::ZoneService>(*this, *_core, std::move(world)); });
}

Server::~Server() {
  stop();
  _zone.reset();  // its timer belongs to the core's io context
}

void Server::start() { _core->start(); }

std::vector<std::string> Server::stop() {
  // The core stops before the zone is flushed; keep this order so that the flush comes after the
  // last request.
  std::vector<std::string> failures = _core->stop();
  if (_zone) _zone->flush();
  return failures;
}

bool Server::running() const { return _core->running(); }

std::uint16_t Server::port() const { return _core->port(); }

std::string Server::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

void Server::onRoute(std::string method, std::string path, RawHandler handler) {
  net::HttpRoute route;
  route.channel = Channel::Raw;
  // The limit is copied at registration, and raw routes share the one used for servlet bodies.
  route.bodyLimit = _core->limits().servletBody;
  route.handler = std::move(handler);
  _core->runOnServer([&] { _core->routes().add(method, path, std::move(route)); });
}

void Server::onSocket(std::string type, SocketHandler handler) {
  // A second handler for the same type replaces the first.
  _core->runOnServer([&] { _core->socketHandlers()[type] = std::move(handler); });
}

void Server::serveFiles(std::string prefix, const std::filesystem::path& dir) {
  // Shared ownership lets the route handler be copied and keeps the files object alive after this
  // function returns.
  auto files = std::make_shared<const net::StaticFiles>(dir);
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  // Measured after the slash is added: "/img" becomes "/img/", skip is 5, and "/img/a.png" yields
  // "a.png".
  std::size_t skip = prefix.size();
  onRoute("GET", prefix + "*",
          [files, skip](const RawCall& call) { return fileReply(*files, call.path().substr(skip)); });
}

void Server::onServlet(std::string servlet, int bodyType, ServletHandler handler) {
  if (!_zone) throw std::logic_error("servlets need a world");
  _core->runOnServer([&] { _zone->onServlet(servlet, bodyType, std::move(handler)); });
}

FaultId Server::fault(Match match, Fault fault) {
  FaultId id = 0;
  // The lambda fills a local by reference and id is returned right after, so runOnServer() must
  // finish the lambda before it returns. The other methods that capture their arguments by
  // reference rely on this too.
  _core->runOnServer([&] { id = _core->faults().add(std::move(match), std::move(fault)); });
  return id;
}

void Server::clearFault(FaultId id) {
  _core->runOnServer([&] { _core->faults().remove(id); });
}

void Server::push(AccountId account, std::string type, Json::Value data) {
  _core->runOnServer([&] {
    auto socket = _core->socketOf(account);
    // An account without a socket is skipped silently; the data is not queued for later.
    if (!socket) return;
    net::SocketFrame frame = net::SocketFrames::encode(net::SocketFrames::push(type, data), _core->options().frames);
    frame.push = true;
    socket->send(std::move(frame));
  });
}

void Server::closeSocket(AccountId account, int code) {
  _core->runOnServer([&] {
    if (auto socket = _core->socketOf(account)) socket->close(code);
  });
}

// Takes a role, as the zone's sessions do, whereas push() and closeSocket() look up a socket by
// account.
void Server::expireSession(AccountId role) {
  if (!_zone) throw std::logic_error("sessions need a world");
  _core->runOnServer([&] { _zone->expireSession(role); });
}

bool Server::hasWorld() const { return _zone != nullptr; }

void Server::runInWorld(const std::function<void(World&)>& f) {
  if (!_zone) throw std::logic_error("no world to run in");
  _core->runOnServer([&] {
    f(_zone->world());
    // The callback may have changed anything in the world, so all of it is marked instead of
    // tracking single edits.
    _zone->world().markAllDirty();
  });
}

RequestLog& Server::log() { return _core->log(); }

}  // namespace devserver
