#pragma once

#include <json/value.h>

#include <deque>
#include <memory>
#include <string>

#include "social/Message.h"

// The loaded messages of the open conversation, newest first; it owns them.
class MessageList {
 public:
  // Each at the front.
  void add(const std::string& text);
  void add(const Json::Value& row);
  void add(const Message& message);
  // A stored row (a text that does not parse still gives a message of the defaults), at the back.
  void push_back(const std::string& text);
  // Null outside the list.
  Message* get(int i) const;
  void clean() { _messages.clear(); }
  int size() const { return static_cast<int>(_messages.size()); }

 private:
  std::deque<std::unique_ptr<Message>> _messages;
};
