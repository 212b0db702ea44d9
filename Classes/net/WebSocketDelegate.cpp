/*
 * Runs the channel as a small state machine: connect() moves it from closed to connecting,
 * onOpen() sends the login request, and a good reply in innerReceiveInit() makes it open and
 * flushes the queue. Sent requests with a positive id wait in _pending, with their send time in
 * _sendTimes, until onMessage() matches a reply. Failures lead to innerCloseWithCode(), which
 * empties both containers and answers the waiting requests with an error. Callbacks may re-enter
 * the class, so containers are swapped or entries removed before anyone is called.
 */
#include "net/WebSocketDelegate.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/JsonFiles.h"
#include "data/L10NPrototype.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Timers.h"
#include "engine/services/Codec.h"
#include "net/HttpHost.h"
#include "net/PlatformHelper.h"

namespace {

const char kTag[] = "game";
const char kWatchdog[] = "check_socket_schedule";
const char kOpenType[] = "open";
const char kCloseType[] = "close";
const char kInitType[] = "CSQ_Init";
const char kNeedsLogin[] = "需要登录";

// What a frame's members must be when present; a frame that breaks this is dropped.
bool wellFormed(const Json::Value& envelope) {
  // Checked first, because the lookups by name below need an object.
  if (!envelope.isObject()) return false;
  // A missing or null member passes and one of another type fails: {"type":"x"} is accepted,
  // {"id":"7"} is not.
  auto fits = [&envelope](const char* name, bool (Json::Value::*kind)() const) {
    const Json::Value& m = envelope[name];
    return m.isNull() || (m.*kind)();
  };
  if (!fits("type", &Json::Value::isString) || !fits("id", &Json::Value::isInt) ||
      !fits("codec", &Json::Value::isInt) || !fits("error", &Json::Value::isObject))
    return false;
  const Json::Value& error = envelope["error"];
  if (error.isNull()) return true;
  return (error["code"].isNull() || error["code"].isInt()) && (error["desc"].isNull() || error["desc"].isString());
}

}  // namespace

WebSocketDelegate* WebSocketDelegate::share() {
  static WebSocketDelegate instance;
  return &instance;
}

WebSocketDelegate::~WebSocketDelegate() {
  // The watchdog's callback captures this, so it must be gone before the object is.
  engine::Timers::shared().cancelAll(this);
  if (_socket) _socket->close();
}

std::int64_t WebSocketDelegate::nowSeconds() { return engine::Clock::wallMs() / 1000; }

void WebSocketDelegate::init(std::string address) {
  // Requests sent from the callbacks of this close stay queued, and the connect() at the end picks
  // them up for the new address.
  if (_state != kStateClosed) innerCloseWithCode(kClosed);
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    if (address.compare(0, prefix.size(), prefix) == 0) {
      address.erase(0, prefix.size());
      break;
    }
  }
  int port = 80;
  std::size_t colon = address.find(':');
  if (colon != std::string::npos) {
    port = std::atoi(address.c_str() + colon + 1);
    address.erase(colon);
  }
  address = address.substr(0, address.find('/'));
  char text[1024];
  std::snprintf(text, sizeof text, "ws://%s:%d/socket", address.c_str(), port);
  _address = text;
  if (!_sessionId.empty()) connect();
}

void WebSocketDelegate::login(std::string sessionId) {
  _sessionId = std::move(sessionId);
  connect();
}

void WebSocketDelegate::logout() {
  _sessionId.clear();
  if (_state != kStateClosed) innerCloseWithCode(kNoSession);
}

void WebSocketDelegate::connect() {
  if (_state != kStateClosed) return;
  _networkUp = isEnableNetwork();
  // The state is still closed here, so these early exits only fail the queued requests and tell
  // the "close" listeners; there is no watchdog or new socket to undo.
  if (!_networkUp) return innerCloseWithCode(kNoNetwork);
  if (_address.empty()) return innerCloseWithCode(kNoAddress);
  if (_sessionId.empty()) return innerCloseWithCode(kNoSession);
  dropSocket();
  _socket = engine::WsClient::create();
  // Set before open(), so that a refused address goes through the full close: close() returns
  // early in the closed state and would leave the watchdog running.
  _state = kStateConnecting;
  engine::Timers::shared().schedule(this, kWatchdog, 1.0f, [this](float dt) { check_socket_schedule(dt); });
  if (!_socket->open(_address, this)) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "socket address refused: %s", _address.c_str());
    innerCloseWithCode(kNoNetwork);
  }
}

void WebSocketDelegate::dropSocket() {
  if (!_socket) return;
  // The old socket may be the one whose event is being handled: it goes at the end of the frame.
  _socket->close();
  _socket->retain();
  _socket->autorelease();
  // From here on events of the old socket no longer match _socket, and the handlers ignore them.
  _socket.reset();
}

void WebSocketDelegate::sendJsonRequest(JsonRequest* request) {
  if (!request) return;
  // Both are checked because the socket may have stopped being open before its close event has
  // reached this class.
  if (_state == kStateOpen && _socket && _socket->state() == engine::WsState::Open)
    return innerSendJsonRequest(request);
  // Closed before the new request is queued, so the request is not failed together with the old
  // ones.
  if (_state == kStateOpen) innerCloseWithCode(kNoNetwork);
  // Queued before connect(), so that a connection that fails at once still answers this request
  // with the error.
  _queue.emplace_back(request);
  if (_closing == 0) connect();
}

void WebSocketDelegate::innerSendJsonRequest(JsonRequest* request) {
  const std::string text = request->_toString();
  if (text.empty()) {
    char message[256];
    std::snprintf(message, sizeof message, "Send Empty packet:%s", request->_getType().c_str());
    throw std::logic_error(message);
  }
  if (!_socket || !_socket->sendText(text))
    engine::Log::logf(engine::LogLevel::Warn, kTag, "socket send failed: %s", request->_getType().c_str());
  else if (engine::Log::isEnabled(engine::LogLevel::Debug))  // redacting costs more than sending
    engine::Log::logf(engine::LogLevel::Debug, kTag, "socket send %s", engine::Log::redactFields(text).c_str());
  // Recorded even when sending failed: the request then gets its answer from the next close, which
  // the reply timeout brings about if nothing else does. A request without a positive id is not
  // tracked and gets no reply callback.
  const int id = request->getId();
  if (id > 0) {
    _sendTimes[id] = nowSeconds();
    _pending[id] = request;
  }
}

void WebSocketDelegate::onOpen(engine::WsClient* client) {
  if (client != _socket.get() || _state == kStateClosed) return;
  if (_sessionId.empty()) return innerCloseWithCode(kNoSession);
  engine::Retained<JsonRequest> init(JsonRequest::create());
  init->setType(kInitType);
  Json::Value data(Json::objectValue);
  data["session_id"] = _sessionId;
  init->setData(data);
  init->setResponseCallback(this, &WebSocketDelegate::innerReceiveInit);
  // Sent directly, because the state is still connecting and sendJsonRequest() would put the login
  // behind itself in the queue.
  innerSendJsonRequest(init.get());
}

void WebSocketDelegate::innerReceiveInit(WebSocketDelegate*, JsonResponse* response) {
  // A close also answers the pending login request, with an error and the state already closed.
  // Without this test that answer would start a second close.
  if (_state != kStateConnecting) return;
  if (response->getErrCode() != 0) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "socket login refused: %d", response->getErrCode());
    // The server's own response is passed on, so the queued requests fail with its error and not
    // with a cached one.
    return innerCloseWithCode(kNoSession, response);
  }
  _state = kStateOpen;
  const Json::Value& data = response->getData();
  const Json::Value& serverTime = data.isObject() ? data["server_time"] : Json::Value::nullSingleton();
  if (serverTime.isInt64())
    HttpHost::Host()->setClockPair(serverTime.asInt64(), HttpHost::deviceTimeMs());
  else
    engine::Log::write(engine::LogLevel::Warn, kTag, "socket login reply without an integer server_time");
  // The state is already open, so requests sent by these listeners go out ahead of the queued
  // ones.
  callListeners(kOpenType, response);
  std::vector<engine::Retained<JsonRequest>> queued;
  // Swapped out because sendJsonRequest() may close the channel and append to _queue while this
  // loop runs.
  queued.swap(_queue);
  for (auto& request : queued) sendJsonRequest(request.get());
}

bool WebSocketDelegate::readFrame(const std::vector<std::uint8_t>& bytes, bool isBinary, Json::Value& envelope,
                                  std::size_t& textBytes) const {
  engine::codec::Bytes inflated;
  // Only binary frames are compressed; a text frame is parsed from the received bytes directly.
  if (isBinary && !engine::codec::inflate(bytes, inflated, kMaxInflatedBytes)) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "socket frame dropped: binary frame of %zu bytes not inflated",
                      bytes.size());
    return false;
  }
  // Read in place: a frame is parsed on the main thread between two frames of the game.
  const std::vector<std::uint8_t>& json = isBinary ? inflated : bytes;
  // The size after inflating, which is what onMessage() compares with kSpareFrameBytes.
  textBytes = json.size();
  if (!readJsonDataOver(reinterpret_cast<const char*>(json.data()), json.size(), envelope) || !wellFormed(envelope)) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "socket frame dropped: %zu bytes that are not a channel message",
                      json.size());
    return false;
  }
  return true;
}

void WebSocketDelegate::onMessage(engine::WsClient* client, const std::vector<std::uint8_t>& bytes, bool isBinary) {
  if (client != _socket.get() || _state == kStateClosed) return;
  std::unique_ptr<Json::Value> envelope = JsonResponse::spareEnvelope();
  std::size_t textBytes = 0;
  // A dropped frame answers nobody: a request whose reply was in it stays pending until the
  // timeout or another close.
  if (!readFrame(bytes, isBinary, *envelope, textBytes)) return;
  engine::Retained<JsonResponse> response(new JsonResponse(std::move(envelope), textBytes <= kSpareFrameBytes));
  response->release();  // the handle holds the one reference
  // Listeners run before the request's own callback. If one of them closes the channel, _pending
  // is emptied and the lookup below finds nothing, so the request is not answered twice.
  callListeners(response->getType(), response.get());
  const int id = response->getId();
  // Without a positive id the message is a push and belongs to no request.
  if (id <= 0) return;
  _sendTimes.erase(id);
  auto it = _pending.find(id);
  if (it == _pending.end()) return;
  // Held here and taken out of the map first, since the callback may send requests or close the
  // channel, and both change _pending.
  engine::Retained<JsonRequest> request = it->second;
  _pending.erase(it);
  request->performCallback(this, JsonResponse::create(request.get(), response.get()));
}

void WebSocketDelegate::check_socket_schedule(float) {
  const bool up = isEnableNetwork();
  // Takes two failed checks in a row: the first only stores false in _networkUp, so an outage
  // shorter than the interval does not close the channel.
  if (!_networkUp && !up) return innerCloseWithCode(kNoNetwork);
  _networkUp = up;
  if (_sendTimes.empty() || _timeout <= 0) return;
  // The map is ordered by id and not by time, so all entries are searched.
  std::int64_t oldest = _sendTimes.begin()->second;
  for (const auto& sent : _sendTimes) oldest = std::min(oldest, sent.second);
  // With the limit of 10, a request sent at second 100 is still in time at 110 and overdue at 111.
  // One overdue reply closes the channel and fails every waiting request.
  if (nowSeconds() - oldest > _timeout) innerCloseWithCode(kTimedOut);
}

void WebSocketDelegate::onClose(engine::WsClient* client) {
  if (client == _socket.get() && _state != kStateClosed) innerCloseWithCode(kClosed);
}

void WebSocketDelegate::onError(engine::WsClient* client, engine::WsError error) {
  if (client != _socket.get() || _state == kStateClosed) return;
  innerCloseWithCode(error == engine::WsError::Timeout ? kTimedOut : kNoNetwork);
}

namespace {
// The channel's own error responses, by code; their texts are read when first needed.
std::map<int, engine::Retained<JsonResponse>>& errorResponses() {
  // Allocated once and never destroyed, so it stays usable while other static objects are being
  // torn down.
  static auto* cache = new std::map<int, engine::Retained<JsonResponse>>();
  return *cache;
}
}  // namespace

JsonResponse* WebSocketDelegate::cachedError(int code) {
  std::map<int, engine::Retained<JsonResponse>>* cache = &errorResponses();
  // Every code without its own response shares the one made first.
  const bool ownResponse = code == kNoAddress || code == kNoSession || code == kNoNetwork || code == kTimedOut;
  // kClosed has no slot of its own and uses 0.
  const int key = ownResponse ? code : 0;
  engine::Retained<JsonResponse>& slot = (*cache)[key];
  if (!slot) {
    // The text is fixed when the response is made and stays so until reset() empties the cache.
    const std::string text = code == kNoSession ? std::string(kNeedsLogin) : localizedString("msg_2");
    slot = new JsonResponse(code, text.c_str());
    slot->release();
  }
  return slot.get();
}

void WebSocketDelegate::innerCloseWithCode(int code, JsonResponse* response) {
  engine::Log::logf(engine::LogLevel::Info, kTag, "socket closed with code %d", code);
  // Held for the whole call, because a callback may run reset(), which drops the cached responses.
  engine::Retained<JsonResponse> error(response ? response : cachedError(code));
  // Taken out and closed before anyone is called back: a request sent from a callback waits for the next
  // connection, and nothing is called back twice.
  std::map<int, engine::Retained<JsonRequest>> pending;
  pending.swap(_pending);
  std::vector<engine::Retained<JsonRequest>> queued;
  queued.swap(_queue);
  close();
  // While this is above zero sendJsonRequest() only queues. Otherwise, with the network down, a
  // callback that sends again would connect, fail and be called back without end. It is a count
  // because closes can nest, for instance through a login() from a callback.
  ++_closing;
  // Sent requests are answered first, in order of id, then the queued ones in the order they were
  // added.
  for (auto& entry : pending)
    entry.second->performCallback(this, JsonResponse::create(entry.second.get(), error.get()));
  for (auto& request : queued) request->performCallback(this, JsonResponse::create(request.get(), error.get()));
  callListeners(kCloseType, nullptr);
  --_closing;
}

void WebSocketDelegate::close() {
  _sendTimes.clear();
  _queue.clear();
  _pending.clear();
  // The containers above are emptied in any state, since requests can be queued while the channel
  // is closed.
  if (_state == kStateClosed) return;
  engine::Timers::shared().cancel(this, kWatchdog);
  // Set before the socket closes, so that a close event raised by that call is ignored.
  _state = kStateClosed;
  if (_socket) _socket->close();
}

void WebSocketDelegate::reset() {
  close();
  dropSocket();
  clearAllListeners();
  _address.clear();
  _sessionId.clear();
  _networkUp = false;
  errorResponses().clear();
}

JsonResponseListeners* WebSocketDelegate::listenersOf(const std::string& type) {
  engine::Retained<JsonResponseListeners>& slot = _listeners[type];
  if (!slot) slot = JsonResponseListeners::create();
  return slot.get();
}

void WebSocketDelegate::callListeners(const std::string& type, JsonResponse* response) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  // Keeps the list alive during the calls, since a listener may clear its own type and erase the
  // map entry.
  engine::Retained<JsonResponseListeners> listeners = it->second;
  listeners->callAll(this, response);
}

void WebSocketDelegate::clearListeners(const char* type) {
  auto it = _listeners.find(type ? type : "");
  if (it == _listeners.end()) return;
  // Emptied as well as erased, because callListeners() may still be holding this list.
  it->second->clear();
  _listeners.erase(it);
}

void WebSocketDelegate::clearAllListeners() {
  for (auto& entry : _listeners) entry.second->clear();
  _listeners.clear();
}

std::size_t WebSocketDelegate::listenerCount(const char* type) const {
  auto it = _listeners.find(type ? type : "");
  return it == _listeners.end() ? 0 : it->second->size();
}
