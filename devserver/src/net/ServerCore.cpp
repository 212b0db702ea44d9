/*
 * Owns the server thread and the state its connections share. start() binds the listener and then
 * runs the io_context on one thread; stop() posts the shutdown to that thread, escalates when it
 * takes too long, joins it and hands back the collected failures. Sessions and account bindings
 * are held weakly, so being listed here does not keep a connection alive. Other threads reach this
 * state through runOnServer().
 */
#include "devserver/src/net/ServerCore.h"

#include "devserver/src/net/Listener.h"
#include "devserver/src/net/Redactor.h"
#include "devserver/src/net/Session.h"
#include "devserver/src/net/SocketSession.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace devserver::net {

namespace {

// stop(): polite closes first, then the transports, all within the promised 2 s.
constexpr std::chrono::milliseconds kPoliteStop{1200};
// With the 1200 ms above, the waits come to 1700 ms, which leaves 300 ms of the 2 s for the join.
constexpr std::chrono::milliseconds kForcedStop{500};
constexpr std::chrono::milliseconds kRunPoll{10};

}  // namespace

ServerCore::ServerCore(ServerOptions options)
    : _options(std::move(options)),
      _io(std::make_unique<boost::asio::io_context>(1)),
      _loopGuard(_options.limits.identicalRequests, _options.limits.identicalWindow, _options.limits.routeRequests,
                 _options.limits.routeWindow),
      _jsonText(_options.limits.jsonDepth, _options.limits.jsonArrayElements),
      _http(*this),
      _sockets(*this),
      _refusals(std::make_unique<RefusalLog>(*_io, [this](const std::string& line) { note(line); })),
      _log(_options.limits.logEntries, _options.limits.logBytes) {}

ServerCore::~ServerCore() {
  stop();
  // Pending handlers hold sessions; they go before the rest of the core.
  _listener.reset();
  _refusals.reset();
  _io.reset();
}

void ServerCore::start() {
  // _stopping is never reset, so a core that was stopped cannot start again.
  if (_running || _stopping) return;
  // Binding can throw, so it comes before _running is set and the thread exists.
  _listener = std::make_shared<Listener>(*this, _options.port);
  _port = _listener->port();
  _listener->run();
  // Without this guard run() would return as soon as no work is pending.
  _work.emplace(_io->get_executor());
  _running = true;
  _thread = std::thread([this] { runThread(); });
}

void ServerCore::runThread() {
  for (;;) {
    try {
      // After an exception run() may be called again without a restart, so one throwing handler
      // does not end the server.
      _io->run();
      break;
    } catch (const std::exception& e) {
      addFailure(std::string("server thread: ") + e.what());
    }
  }
  _ioDone = true;
  _finished.set_value();
}

std::vector<std::string> ServerCore::stop() {
  // A later stop() finds no thread to join and so does not ask the promise for its future twice,
  // which would throw. Call it from another thread, since it waits for the server thread.
  if (_thread.joinable()) {
    auto finished = _finished.get_future();
    boost::asio::post(*_io, [this] { beginShutdown(); });
    if (finished.wait_for(kPoliteStop) != std::future_status::ready) {
      boost::asio::post(*_io, [this] { forceCloseAll(); });
      if (finished.wait_for(kForcedStop) != std::future_status::ready) _io->stop();
    }
    _thread.join();
    _running = false;
  }
  return std::exchange(_failures, {});
}

void ServerCore::beginShutdown() {
  _stopping = true;
  if (_shutdownHook) _shutdownHook();
  _refusals->flush();
  if (_listener) _listener->close();
  // Lets run() return once the remaining handlers are done.
  _work.reset();
  for (auto& weak : _sessions) {
    if (auto s = weak.lock()) s->shutdown();
  }
}

void ServerCore::forceCloseAll() {
  for (auto& weak : _sessions) {
    if (auto s = weak.lock()) s->forceClose();
  }
}

void ServerCore::runOnServer(const std::function<void()>& f) {
  if (!_running || _ioDone || _io->get_executor().running_in_this_thread()) {
    f();
    return;
  }
  std::promise<void> done;
  auto result = done.get_future();
  // Capturing by reference works because this call waits; when it leaves early, the server thread
  // is over and the posted handler will not run.
  boost::asio::post(*_io, [&] {
    try {
      f();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  // A stop under way may end the server thread before it gets to `f`; then nothing else runs and `f` runs here.
  while (result.wait_for(kRunPoll) != std::future_status::ready) {
    // The second look catches an `f` that finished just before the thread ended, which would
    // otherwise run twice.
    if (_ioDone && result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      f();
      return;
    }
  }
  result.get();
}

std::uint64_t ServerCore::record(LogEntry entry, bool noted) {
  // The flags are read before the entry is moved into the log.
  bool failed = _options.strict && (entry.unhandled || entry.loop);
  std::string kind = entry.loop ? "request loop: " : "unhandled request: ";
  std::uint64_t seq = _log.add(std::move(entry));
  if (!failed) return seq;
  std::string failure = kind + Redactor::entry(_log.raw(seq).value_or(LogEntry())).describe();
  // A flood must not write a line per request.
  if (noted) {
    _failures.push_back(std::move(failure));
  } else {
    addFailure(std::move(failure));
  }
  return seq;
}

std::int64_t ServerCore::nowMs() const {
  if (_options.nowMs) return _options.nowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ServerCore::addFailure(std::string failure) {
  note(failure);
  _failures.push_back(std::move(failure));
}

void ServerCore::note(const std::string& text) const { std::fprintf(stderr, "devserver: %s\n", text.c_str()); }

bool ServerCore::tryHold() {
  // Checked before counting, so with a limit of 2 the third hold is refused and _held stays at 2.
  if (_held >= _options.limits.heldReplies) {
    addFailure("held replies over the limit of " + std::to_string(_options.limits.heldReplies));
    return false;
  }
  ++_held;
  return true;
}

void ServerCore::releaseHold() {
  if (_held > 0) --_held;
}

void ServerCore::track(const std::weak_ptr<Session>& session) {
  // Dropping ended sessions on each new connection keeps the list from growing with every
  // connection ever made.
  _sessions.erase(std::remove_if(_sessions.begin(), _sessions.end(), [](const auto& w) { return w.expired(); }),
                  _sessions.end());
  _sessions.push_back(session);
}

std::size_t ServerCore::liveSessions(Session::Kind kind) {
  std::size_t n = 0;
  for (auto& weak : _sessions) {
    auto s = weak.lock();
    if (s && s->kind() == kind) ++n;
  }
  return n;
}

void ServerCore::bindAccount(AccountId account, const std::weak_ptr<SocketSession>& socket) {
  if (auto s = socket.lock()) {
    // A socket serves one account at a time, so its former binding goes first. Binding an account
    // that already has a socket replaces that entry without closing the older socket.
    unbindSocket(s->id());
    s->setAccount(account);
  }
  _accounts[account] = socket;
}

void ServerCore::socketEnded(SocketId socket) {
  // Unbound before the hook runs, so socketOf() no longer finds this socket from inside it.
  unbindSocket(socket);
  if (_socketEnded) _socketEnded(socket);
}

void ServerCore::unbindSocket(SocketId socket) {
  for (auto it = _accounts.begin(); it != _accounts.end();) {
    auto s = it->second.lock();
    // Entries whose socket is already gone are swept out along the way.
    if (!s || s->id() == socket) {
      it = _accounts.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<SocketReply> ServerCore::gateSocket(const std::string& type, SocketId socket) const {
  if (!_socketGate) return std::nullopt;
  return _socketGate(type, socket);
}

std::shared_ptr<SocketSession> ServerCore::socketOf(AccountId account) {
  auto it = _accounts.find(account);
  return it == _accounts.end() ? nullptr : it->second.lock();
}

}  // namespace devserver::net
