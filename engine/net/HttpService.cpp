/*
 * Sends HTTP calls through a transport and hands each outcome to its callback on the main thread.
 * send() files a call under a fresh id, and the transport's completion brings only that id and the
 * reply back through the main queue to deliver(). The id map is the one record of what is
 * outstanding: once an entry is removed, by an answer, a cancel or a change of transport, a later
 * reply for that id finds nothing and is ignored.
 */
#include "engine/net/HttpService.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/CurlTransport.h"
#include "engine/scene/Stage.h"

namespace engine {

HttpService& HttpService::shared() {
  static HttpService* service = new HttpService();
  return *service;
}

HttpService::HttpService() {
  App::shared().addShutdownHook([this] { shutdown(); });
}

void HttpService::setTimeouts(int connectSeconds, int readSeconds) {
  // Negative values become 0. Calls already sent keep the limits that were copied into their
  // request.
  _connectSeconds = connectSeconds < 0 ? 0 : connectSeconds;
  _readSeconds = readSeconds < 0 ? 0 : readSeconds;
}

HttpTransport& HttpService::transport() {
  if (!_transport) _transport = std::make_unique<CurlTransport>();
  return *_transport;
}

void HttpService::send(HttpCall* call) {
  if (!call) return;
  InFlight entry{call, nullptr};
  if (call->hasTarget()) entry.target = call->target();
  std::uint64_t id = _nextId++;
  _inFlight.emplace(id, entry);

  HttpRequestData request;
  request.url = call->url();
  request.method = call->method();
  request.body = call->body();
  request.headers = call->headers();
  request.connectSeconds = _connectSeconds;
  request.readSeconds = _readSeconds;
  if (Log::isEnabled(LogLevel::Debug))
    Log::logf(LogLevel::Debug, "engine", "http %s %s", httpMethodName(call->method()),
              Log::redactUrl(call->url()).c_str());
  // The worker only posts: the call is touched again on the main thread, where it was retained.
  transport().perform(std::move(request), [this, id](HttpReply reply) {
    MainQueue::post([this, id, reply = std::move(reply)]() mutable { deliver(id, std::move(reply)); });
  });
}

void HttpService::deliver(std::uint64_t id, HttpReply reply) {
  auto it = _inFlight.find(id);
  if (it == _inFlight.end()) return;
  // The entry leaves the map before the callback runs, so a callback may send or cancel other
  // calls freely; this local keeps the call and its target retained until then.
  InFlight entry = std::move(it->second);
  _inFlight.erase(it);

  HttpCall* call = entry.call.get();
  if (reply.code < 0) {
    Log::logf(LogLevel::Warn, "engine", "http %s %s failed: %s", httpMethodName(call->method()),
              Log::redactUrl(call->url()).c_str(), reply.errorText.c_str());
  } else if (reply.code < 200 || reply.code >= 300) {
    Log::logf(LogLevel::Info, "engine", "http %s %s answered status %d", httpMethodName(call->method()),
              Log::redactUrl(call->url()).c_str(), reply.code);
  }
  // A target that was set but is gone by now gets no callback.
  if (call->hasTarget() && !entry.target) return;
  HttpCall::Callback fn = call->callback();
  HttpResult result(call, std::move(reply));
  if (fn) fn(this, result);
}

void HttpService::cancelAll() {
  // Only the calls of now: one a callback sends meanwhile stays in flight.
  std::vector<std::uint64_t> ids;
  for (const auto& entry : _inFlight) ids.push_back(entry.first);
  for (std::uint64_t id : ids) {
    // The default code of -1 stays, so the callback sees a failed transfer.
    HttpReply reply;
    reply.errorText = "cancelled";
    deliver(id, std::move(reply));
  }
}

void HttpService::setTransport(std::unique_ptr<HttpTransport> transport) {
  if (_transport) _transport->shutdown();
  _inFlight.clear();
  _transport = std::move(transport);
}

void HttpService::shutdown() {
  if (_transport) _transport->shutdown();
  _inFlight.clear();
}

}  // namespace engine
