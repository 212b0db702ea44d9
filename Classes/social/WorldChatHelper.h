#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "social/WorldMessage.h"

class JsonResponse;
class WebSocketDelegate;

// The zone's world chat, process-wide: enters and leaves the channel, keeps the newest 200 lines (oldest
// first; they survive leaving, so the next entry asks only for newer ones) and hands new lines to whoever
// entered. Main thread only.
class WorldChatHelper : public engine::RefCounted {
 public:
  static constexpr std::size_t kMaxLines = 200;

  using EnterCallback = std::function<void(int code, const std::string& text)>;
  using SendCallback = std::function<void(int code, const std::string& text, int itemId, int itemCount)>;
  using ReceiveCallback = std::function<void(const std::vector<const WorldMessage*>& lines)>;

  static WorldChatHelper* share();
  // Forgets the shared helper and its channel listener; the next share() makes and listens afresh (the
  // channel's reset drops every listener).
  static void purgeShared();
  ~WorldChatHelper() override;

  void enter(EnterCallback onEnter, ReceiveCallback onReceive);
  void send(const std::string& text, SendCallback onSend);
  // Clears the callbacks and tells the server.
  void leave();

  int size() const { return static_cast<int>(_lines.size()); }
  // Null outside 0 to size() - 1.
  const WorldMessage* get(int i) const;
  // Drops every line and callback (a test takes down what it set up).
  void clear();

  void onEnter(WebSocketDelegate* channel, JsonResponse* response);
  void onSend(WebSocketDelegate* channel, JsonResponse* response);
  void onRecv(WebSocketDelegate* channel, JsonResponse* response);
  // Deletes the oldest lines past the newest 200.
  void trimMessages();

 private:
  WorldChatHelper();
  void append(const WorldMessage& line);

  std::vector<std::unique_ptr<WorldMessage>> _lines;
  EnterCallback _onEnter;
  SendCallback _onSend;
  ReceiveCallback _onReceive;
};
