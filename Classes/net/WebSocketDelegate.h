#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/net/WsClient.h"
#include "engine/net/WsListener.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/JsonResponseListeners.h"

// The one WebSocket JSON channel to the game zone. It connects when a request needs it, logs in with the zone
// session, queues requests until the channel is open, answers replies to their requests by id, hands replies
// and pushes to the listeners of their type (also the pseudo types "open" and "close"), watches for a lost
// network and overdue replies, and when it closes fails every request still waiting with an error response.
// Nothing reconnects by itself. Main thread only.
class WebSocketDelegate : public engine::WsListener, public engine::RefCounted {
 public:
  // Codes of the channel's own error responses.
  static constexpr int kClosed = -1;
  static constexpr int kNoAddress = -2;
  static constexpr int kNoSession = -3;
  static constexpr int kNoNetwork = -4;
  static constexpr int kTimedOut = -5;
  // Seconds a request may wait for its reply.
  static constexpr int kReplyTimeoutSeconds = 10;
  // An inflated binary frame may not grow past this.
  static constexpr std::size_t kMaxInflatedBytes = engine::WsClient::kMaxMessageBytes;
  // Frames of up to this many bytes of text leave their envelope for the next frame to be read over.
  static constexpr std::size_t kSpareFrameBytes = 16 * 1024;
  // States.
  static constexpr int kStateClosed = 0;
  static constexpr int kStateConnecting = 1;
  static constexpr int kStateOpen = 2;

  static WebSocketDelegate* share();

  // The socket address from a zone address ("http://host:port/path" -> "ws://host:port/socket", port 80 when
  // none); closes an open channel first (-1) and connects when a session is known.
  void init(std::string address);
  // Keeps the session and connects.
  void login(std::string sessionId);
  // Forgets the session; an open or opening channel closes with -3.
  void logout();
  // Opens the socket when closed; does nothing otherwise.
  void connect();
  // Sends now when open, else queues the request and connects.
  void sendJsonRequest(JsonRequest* request);

  template <class T>
  void listen(const char* type, T* target, JsonResponseHandler::Member<T> member) {
    listenersOf(type)->add(JsonResponseHandler(target, member));
  }
  template <class T>
  void unlisten(const char* type, T* target, JsonResponseHandler::Member<T> member) {
    auto it = _listeners.find(type ? type : "");
    if (it != _listeners.end()) it->second->remove(target, member);
  }
  void clearListeners(const char* type);
  void clearAllListeners();

  // Drops the send times, the queue and the pending requests without calling anything; an open or opening
  // channel stops its watchdog, closes and its socket closes.
  void close();
  // Closes as close() does, then forgets the socket, the address, the session, the listeners and the error
  // texts made so far: as on first use.
  void reset();

  // The reply to the channel's own "CSQ_Init".
  void innerReceiveInit(WebSocketDelegate* delegate, JsonResponse* response);
  void innerSendJsonRequest(JsonRequest* request);
  // The watchdog, every second while opening or open.
  void check_socket_schedule(float dt);
  // Fails everything waiting with the response (or the cached one of the code), tells the "close" listeners
  // and closes.
  void innerCloseWithCode(int code, JsonResponse* response = nullptr);

  int state() const { return _state; }
  const std::string& address() const { return _address; }
  const std::string& sessionId() const { return _sessionId; }
  std::size_t queuedCount() const { return _queue.size(); }
  std::size_t pendingCount() const { return _pending.size(); }
  std::size_t listenerCount(const char* type) const;

  // Socket events (the socket delivers them on the main thread).
  void onOpen(engine::WsClient* client) override;
  void onMessage(engine::WsClient* client, const std::vector<std::uint8_t>& bytes, bool isBinary) override;
  void onClose(engine::WsClient* client) override;
  void onError(engine::WsClient* client, engine::WsError error) override;

 private:
  WebSocketDelegate() = default;
  ~WebSocketDelegate() override;

  JsonResponseListeners* listenersOf(const std::string& type);
  void callListeners(const std::string& type, JsonResponse* response);
  // Reads the frame's envelope over what envelope holds, and the size of its text; false (logged) when it is not
  // a well-formed message.
  bool readFrame(const std::vector<std::uint8_t>& bytes, bool isBinary, Json::Value& envelope,
                 std::size_t& textBytes) const;
  void dropSocket();
  static JsonResponse* cachedError(int code);
  static std::int64_t nowSeconds();

  engine::Retained<engine::WsClient> _socket;
  int _state = kStateClosed;
  int _timeout = kReplyTimeoutSeconds;
  bool _networkUp = false;
  // Seconds at which each request now pending was sent, by id.
  std::map<int, std::int64_t> _sendTimes;
  std::string _address;
  std::string _sessionId;
  std::vector<engine::Retained<JsonRequest>> _queue;
  std::map<int, engine::Retained<JsonRequest>> _pending;
  std::map<std::string, engine::Retained<JsonResponseListeners>> _listeners;
  // Inside the callbacks of a close: requests sent then wait in the queue for the next connection.
  int _closing = 0;
};
