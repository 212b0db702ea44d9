#pragma once

// The chat state the hub reads for its badges: unread private messages and pending friend requests.
class ChatHelper {
 public:
  static ChatHelper* share();

  int unreadCount() const { return _unread; }
  int sizeOfRequest() const { return _requests; }

 private:
  ChatHelper() = default;
  int _unread = 0;
  int _requests = 0;
};
