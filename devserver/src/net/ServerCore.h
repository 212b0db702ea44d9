#pragma once

#include "devserver/RequestLog.h"
#include "devserver/Server.h"
#include "devserver/ServerOptions.h"
#include "devserver/src/net/FaultTable.h"
#include "devserver/src/net/HttpDispatcher.h"
#include "devserver/src/net/HttpRoutes.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/net/LoopGuard.h"
#include "devserver/src/net/RefusalLog.h"
#include "devserver/src/net/Session.h"
#include "devserver/src/net/SocketDispatcher.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devserver::net {

class Listener;
class SocketSession;

// Answers a socket message in place of its handler (a channel that needs an init first), or lets it through.
using SocketGate = std::function<std::optional<SocketReply>(const std::string& type, SocketId socket)>;

// Everything behind a Server. Members other than start, stop, runOnServer and the log belong to the server
// thread, so they take no locks.
class ServerCore {
 public:
  explicit ServerCore(ServerOptions options);
  ~ServerCore();

  void start();
  std::vector<std::string> stop();
  bool running() const { return _running; }
  std::uint16_t port() const { return _port; }
  // Runs `f` on the server thread and waits for it; runs it here when the server is not running or this is
  // that thread.
  void runOnServer(const std::function<void()>& f);

  const ServerOptions& options() const { return _options; }
  const Limits& limits() const { return _options.limits; }
  boost::asio::io_context& io() { return *_io; }
  HttpRoutes& routes() { return _routes; }
  std::map<std::string, SocketHandler>& socketHandlers() { return _socketHandlers; }
  FaultTable& faults() { return _faults; }
  LoopGuard& loopGuard() { return _loopGuard; }
  const JsonText& jsonText() const { return _jsonText; }
  HttpDispatcher& http() { return _http; }
  SocketDispatcher& sockets() { return _sockets; }
  RequestLog& log() { return _log; }
  // Logs a request; in strict mode an unhandled or looping one is also a failure. `noted`: the caller has
  // written the request's line (a bounded one), so the failure adds none.
  std::uint64_t record(LogEntry entry, bool noted = false);
  std::int64_t nowMs() const;
  void addFailure(std::string failure);
  // Runs a handler; an exception it throws becomes a failure and the fallback, never leaving the server thread.
  template <class Result, class Call>
  Result guarded(const std::string& what, Call&& call, Result fallback) {
    try {
      return call();
    } catch (const std::exception& e) {
      addFailure("handler of " + what + " threw: " + e.what());
    } catch (...) {
      addFailure("handler of " + what + " threw");
    }
    return fallback;
  }
  // A line on stderr for what is worth knowing but no failure.
  void note(const std::string& text) const;
  // Lines about refused and cut-off peers, at most a few a second.
  RefusalLog& refusals() { return *_refusals; }
  bool stopping() const { return _stopping; }

  // Held replies (delayed or never answered): false when the bound is reached.
  bool tryHold();
  void releaseHold();

  // Connections, for the connection bounds and stop().
  void track(const std::weak_ptr<Session>& session);
  std::size_t liveSessions(Session::Kind kind);
  SocketId nextSocketId() { return _nextSocketId++; }
  void bindAccount(AccountId account, const std::weak_ptr<SocketSession>& socket);
  void unbindSocket(SocketId socket);
  // A socket has ended: unbound, and the layer above told.
  void socketEnded(SocketId socket);
  std::shared_ptr<SocketSession> socketOf(AccountId account);

  // Hooks of the layer above; set before start.
  void setSocketGate(SocketGate gate) { _socketGate = std::move(gate); }
  std::optional<SocketReply> gateSocket(const std::string& type, SocketId socket) const;
  // Called when a socket has ended.
  void setSocketEnded(std::function<void(SocketId)> hook) { _socketEnded = std::move(hook); }
  // Called on the server thread when stop() begins, to cancel the layer's own timers.
  void setShutdownHook(std::function<void()> hook) { _shutdownHook = std::move(hook); }

 private:
  void beginShutdown();
  void forceCloseAll();
  void runThread();

  ServerOptions _options;
  std::unique_ptr<boost::asio::io_context> _io;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _work;
  std::shared_ptr<Listener> _listener;
  std::thread _thread;
  std::promise<void> _finished;
  std::atomic<bool> _running{false};
  std::atomic<bool> _ioDone{false};  // the server thread has returned
  std::atomic<std::uint16_t> _port{0};
  bool _stopping = false;

  HttpRoutes _routes;
  std::map<std::string, SocketHandler> _socketHandlers;
  FaultTable _faults;
  LoopGuard _loopGuard;
  JsonText _jsonText;
  HttpDispatcher _http;
  SocketDispatcher _sockets;
  std::unique_ptr<RefusalLog> _refusals;  // its timer goes before the io_context
  RequestLog _log;
  std::vector<std::string> _failures;
  std::size_t _held = 0;
  std::vector<std::weak_ptr<Session>> _sessions;
  std::map<AccountId, std::weak_ptr<SocketSession>> _accounts;
  SocketId _nextSocketId = 1;
  SocketGate _socketGate;
  std::function<void(SocketId)> _socketEnded;
  std::function<void()> _shutdownHook;
};

}  // namespace devserver::net
