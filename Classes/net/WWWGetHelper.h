#pragma once

#include <list>
#include <mutex>

#include "engine/base/RefCounted.h"
#include "net/WWWGet.h"

// Carries a download's messages from its thread to the main thread: one per frame, oldest first.
class WWWGet::Helper : public engine::RefCounted {
 public:
  enum MessageType { kSuccess = 0, kProgress = 2, kError = 3 };

  // Registers for the per-frame update (priority 0) until stop().
  explicit Helper(WWWGet* owner);
  // Any thread.
  void post(MessageType type, int number = 0);
  // Leaves the scheduler and drops undelivered messages.
  void stop();
  // Main thread: delivers the oldest message.
  void update(float dt);
  std::size_t pendingCount();

 private:
  struct Message {
    MessageType type;
    int number;
  };

  WWWGet* _owner;  // not retained: the owner stops this helper before it goes
  std::mutex _mutex;
  std::list<Message> _messages;
};
