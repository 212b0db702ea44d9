/*
 * Turns an HTTP request into an outcome: a response, or an order to drop, hold, trickle, delay or
 * upgrade the connection. An ordinary request is classified, then passes the loop guard, the route
 * check and the fault table before its handler runs. The result goes through one shaping step that
 * applies the fault, records the log entry and builds the response. Socket upgrades and refusals
 * made outside dispatch take shorter paths but are recorded too.
 */
#include "devserver/src/net/HttpDispatcher.h"

#include "devserver/Server.h"
#include "devserver/src/net/Compression.h"
#include "devserver/src/net/ServerCore.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

namespace devserver::net {

namespace http = boost::beast::http;

namespace {

constexpr const char* kBusyPage = "<html>busy</html>";
// Without a "?" find returns npos, and substr then keeps the whole target.
std::string pathOf(const std::string& target) { return target.substr(0, target.find('?')); }

RawCall toCall(const HttpRequest& request) {
  std::map<std::string, std::string> headers;
  // A field repeated under the same spelling keeps only its last value.
  for (const auto& field : request) headers[std::string(field.name_string())] = std::string(field.value());
  return RawCall(std::string(request.method_string()), std::string(request.target()), std::move(headers),
                 request.body());
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Checks the list item by item: "br, GZIP;q=0.5" is lowercased, its second item gives the token
// "gzip" with q 0.5, and the answer is true. "gzip;q=0" alone gives false, and an item without a q
// counts as 1.
bool acceptsGzip(const std::string& acceptEncoding) {
  std::string value = lower(acceptEncoding);
  std::size_t start = 0;
  while (start < value.size()) {
    // After the last comma find returns npos; min turns that into the end of the text.
    std::size_t end = std::min(value.find(',', start), value.size());
    std::string item = value.substr(start, end - start);
    std::size_t semi = item.find(';');
    std::string token = item.substr(0, semi);
    token.erase(std::remove(token.begin(), token.end(), ' '), token.end());
    double q = 1;
    std::size_t qAt = semi == std::string::npos ? std::string::npos : item.find("q=", semi);
    if (qAt != std::string::npos) q = std::strtod(item.c_str() + qAt + 2, nullptr);
    if ((token == "gzip" || token == "*") && q > 0) return true;
    start = end + 1;
  }
  return false;
}

const char* refusalText(int status) {
  switch (status) {
    case 413:
      return "body too large";
    case 431:
      return "headers too large";
    case 503:
      return "too many connections";
    default:
      return "bad request";
  }
}

LogEntry entryFor(const RawCall& call, Channel channel, std::int64_t now, const JsonText& json) {
  LogEntry e;
  e.timeMs = now;
  e.channel = channel;
  e.method = call.method();
  e.target = call.target();
  e.path = call.path();
  // The path is only the starting key; a route's classify may replace it. A body that does not
  // parse leaves the json member at its default.
  e.key = call.path();
  e.body = call.body();
  if (auto parsed = json.parse(call.body())) e.json = std::move(*parsed);
  return e;
}

}  // namespace

std::size_t HttpDispatcher::bodyLimit(const std::string& method, const std::string& target) const {
  // Routes are looked up without the query. A target without a route gets the servlet limit.
  const HttpRoute* route = _core.routes().find(method, pathOf(target));
  return route ? route->bodyLimit : _core.limits().servletBody;
}

HttpOutcome HttpDispatcher::dispatch(const HttpRequest& request, std::uint16_t peerPort) {
  RawCall call = toCall(request);
  // Tested before anything else, so an upgrade on the socket path meets neither the loop guard nor
  // a route's handler.
  if (boost::beast::websocket::is_upgrade(request) && call.path() == Server::kSocketPath) return upgrade(request, call);

  const HttpRoute* route = _core.routes().find(call.method(), call.path());
  LogEntry entry = entryFor(call, route ? route->channel : Channel::Raw, _core.nowMs(), _core.jsonText());
  // Has to run before the guard and the fault lookup: the guard names the caller by the account,
  // and faults match on the key and body type set here.
  if (route && route->classify) {
    CallKey key = route->classify(call);
    entry.key = key.key;
    entry.bodyType = key.bodyType;
    entry.account = key.account;
    entry.body = key.body;
    entry.json = key.json;
    entry.unhandled = key.unhandled;
  }
  std::string who = LoopGuard::caller(entry.account, peerPort);
  std::string asked = call.method() + " " + call.path();
  // The guard also counts calls to unknown paths, as it runs before the 404. A call refused here
  // does not use up a counted fault, because the fault table has not been asked yet.
  if (_core.loopGuard().record(who, asked, call.body(), std::chrono::steady_clock::now())) {
    entry.loop = true;
    _core.refusals().add("request loop", asked + " from " + who + " answered 429");
    return shape(Reply::errorCode(429, "request loop", 429), std::nullopt, route, call, request, entry);
  }
  if (!route) {
    entry.unhandled = true;
    return shape(Reply::errorCode(404, "not found", 404), std::nullopt, route, call, request, entry);
  }
  // take can consume a counted fault, so it is called once for a request and only when a route
  // exists.
  std::optional<Fault> fault = _core.faults().take(entry.channel, entry.key, entry.bodyType);
  Reply reply;
  // A fault that does not run the handler also prevents the handler's side effects. A fault set by
  // the handler's own reply applies only when the table had none.
  if (!fault || fault->runsHandler()) {
    reply = runHandler(*route, call);
    if (!fault) fault = reply.fault;
  }
  return shape(reply, fault, route, call, request, entry);
}

// Answers a request that never went through dispatch, so there is no guard, route or fault. build
// gets an empty request with just the version and keep-alive off, and the reply tells the client
// that the connection closes.
HttpOutcome HttpDispatcher::refuse(int status, const std::string& method, const std::string& target, unsigned version) {
  RawCall call(method, target, {}, {});
  LogEntry entry = entryFor(call, Channel::Raw, _core.nowMs(), _core.jsonText());
  entry.status = status;
  _core.record(std::move(entry));
  HttpRequest request;
  request.version(version);
  request.keep_alive(false);
  HttpOutcome out;
  out.response = build(Reply::errorCode(status, refusalText(status), status), request);
  out.response.keep_alive(false);
  return out;
}

// Returns the whole 503 as wire text instead of an outcome; 11 is how Beast writes HTTP/1.1.
std::string HttpDispatcher::refuseInPassing() {
  HttpOutcome out = refuse(503, "", "", 11);
  std::ostringstream text;
  out.response.prepare_payload();
  text << out.response;
  return text.str();
}

HttpOutcome HttpDispatcher::upgrade(const HttpRequest& request, const RawCall& call) {
  LogEntry entry = entryFor(call, Channel::Raw, _core.nowMs(), _core.jsonText());
  std::size_t bound = _core.limits().socketConnections;
  // With a bound of 100, an upgrade that arrives while 100 sockets are live is refused.
  if (_core.liveSessions(Session::Kind::Socket) >= bound) {
    _core.refusals().add("connection refused", "over " + std::to_string(bound) + " sockets, upgrade answered 503");
    return shape(Reply::errorCode(503, refusalText(503), 503), std::nullopt, nullptr, call, request, entry);
  }
  // Handshake faults match the socket path on the Raw channel, with no body type. A delay is the
  // one kind that still lets the upgrade go ahead.
  std::optional<Fault> fault = _core.faults().take(Channel::Raw, call.path(), std::nullopt);
  if (fault && fault->kind != Fault::Kind::Delay) {
    // A refused handshake: the fault answers as on any route.
    return shape(Reply::errorCode(400, "handshake refused", 400), fault, nullptr, call, request, entry);
  }
  HttpOutcome out;
  out.action = HttpOutcome::Action::Upgrade;
  if (fault) {
    entry.fault = fault->name();
    out.delay = std::chrono::milliseconds(fault->ms);
  }
  // This path does not go through shape, so the status and the log entry are written here.
  entry.status = 101;
  _core.record(std::move(entry));
  return out;
}

Reply HttpDispatcher::runHandler(const HttpRoute& route, const RawCall& call) {
  RawHandler handler = route.handler;  // a copy: it may register its successor
  return _core.guarded(
      call.method() + " " + call.path(), [&] { return handler(call); }, Reply::errorCode(500, "internal", 500));
}

HttpOutcome HttpDispatcher::shape(const Reply& reply, const std::optional<Fault>& fault, const HttpRoute* route,
                                  const RawCall& call, const HttpRequest& request, LogEntry& entry) {
  using Kind = Fault::Kind;
  HttpOutcome out;
  // A copy, because some faults replace the reply itself, while others leave it alone and change
  // only how or when it is sent.
  Reply sent = reply;
  if (fault) {
    entry.fault = fault->name();
    switch (fault->kind) {
      case Kind::Delay:
        out.delay = std::chrono::milliseconds(fault->ms);
        break;
      case Kind::Drop:
        out.action = HttpOutcome::Action::Drop;
        break;
      case Kind::Close:
        out.action = HttpOutcome::Action::HalfBodyClose;
        break;
      case Kind::NonJson:
        sent = Reply::text(kBusyPage, "text/html; charset=utf-8");
        break;
      case Kind::Status:
        // The code is also passed as the HTTP status here; the ErrorCode kind below passes none,
        // or leaves the form of the error to the route.
        sent = Reply::errorCode(fault->code, fault->desc, fault->code);
        break;
      case Kind::EmptyBody:
        sent = Reply::bytes("", "");
        break;
      case Kind::NeverAnswer:
        out.action = HttpOutcome::Action::Hold;
        break;
      case Kind::Trickle:
        out.action = HttpOutcome::Action::Trickle;
        out.delay = std::chrono::milliseconds(fault->ms);
        out.pieceBytes = static_cast<std::size_t>(fault->bytes);
        break;
      case Kind::ErrorCode:
        sent = route && route->errorReply ? route->errorReply(call, fault->code, fault->desc)
                                          : Reply::errorCode(fault->code, fault->desc);
        break;
      default:
        entry.fault += " (socket only, ignored)";
        break;
    }
  }
  bool holds =
      out.action == HttpOutcome::Action::Hold || out.action == HttpOutcome::Action::Trickle || out.delay.count() > 0;
  // A held, trickled or delayed reply needs a place from tryHold, which is asked only in those
  // cases. Without one the outcome becomes a plain drop and the delay is cleared.
  if (holds && !_core.tryHold()) {
    out.action = HttpOutcome::Action::Drop;
    out.delay = std::chrono::milliseconds(0);
    entry.fault += " (over the held-reply bound: dropped)";
  }
  // True exactly when tryHold granted a place, since a denied one has just been turned into Drop.
  out.held = holds && out.action != HttpOutcome::Action::Drop;
  // Drop and Hold send no response, so none is built and the entry's status is not set here.
  if (out.action == HttpOutcome::Action::Reply || out.action == HttpOutcome::Action::HalfBodyClose ||
      out.action == HttpOutcome::Action::Trickle) {
    out.response = build(sent, request);
    entry.status = sent.status;
  }
  // Read into a local first, because the entry may already have been moved from when the second
  // argument is evaluated.
  bool noted = entry.loop;  // the refusal has its bounded line
  _core.record(std::move(entry), noted);
  return out;
}

HttpResponse HttpDispatcher::build(const Reply& given, const HttpRequest& request) {
  Reply reply = given;
  // A status outside 100-599 is noted as a failure and replaced by a 500 before it reaches the
  // response.
  if (reply.status < 100 || reply.status > 599) {
    _core.addFailure("reply status " + std::to_string(reply.status) + " for " + std::string(request.target()));
    reply = Reply::errorCode(500, "internal", 500);
  }
  // These statuses carry no body.
  if (reply.status < 200 || reply.status == 204 || reply.status == 304) reply.body.clear();
  HttpResponse response;
  response.version(request.version());
  response.result(static_cast<unsigned>(reply.status));
  response.set(http::field::server, "devserver");
  if (!reply.body.empty() && !reply.contentType.empty()) response.set(http::field::content_type, reply.contentType);
  // set replaces a field of the same name, so a reply's own headers win over the server name and
  // content type above. The Content-Encoding of a compressed body is set later and wins over
  // theirs.
  for (const auto& [name, value] : reply.headers) response.set(name, value);
  if (wantsGzip(reply, request)) {
    response.body() = gzipBytes(reply.body);
    response.set(http::field::content_encoding, "gzip");
  } else {
    response.body() = reply.body;
  }
  response.keep_alive(request.keep_alive());
  // Has to follow the body: it derives Content-Length from the final bytes, which may be
  // compressed.
  response.prepare_payload();
  return response;
}

// An empty body or a reply that forbids gzip is decided before the server option, so even Always
// leaves those uncompressed. WhenAsked goes on to the request's Accept-Encoding, and a request
// without that header gets plain bytes.
bool HttpDispatcher::wantsGzip(const Reply& reply, const HttpRequest& request) const {
  if (reply.body.empty() || !reply.gzipAllowed) return false;
  switch (_core.options().gzip) {
    case GzipMode::Never:
      return false;
    case GzipMode::Always:
      return true;
    case GzipMode::WhenAsked:
      break;
  }
  auto it = request.find(http::field::accept_encoding);
  return it != request.end() && acceptsGzip(std::string(it->value()));
}

}  // namespace devserver::net
