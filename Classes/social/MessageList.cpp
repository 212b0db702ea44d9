/*
 * Fills a message from text, JSON or a copy and moves its ownership into the deque, at the front
 * for new messages and at the back for stored rows.
 */
#include "social/MessageList.h"

void MessageList::add(const std::string& text) {
  auto message = std::make_unique<Message>();
  message->loadFromString(text);
  _messages.push_front(std::move(message));
}

void MessageList::add(const Json::Value& row) {
  auto message = std::make_unique<Message>();
  message->loadFromJson(row);
  _messages.push_front(std::move(message));
}

void MessageList::add(const Message& message) { _messages.push_front(std::make_unique<Message>(message)); }

void MessageList::push_back(const std::string& text) {
  auto message = std::make_unique<Message>();
  message->loadFromString(text);
  _messages.push_back(std::move(message));
}

// The lower bound is checked before the cast, so -1 gives null.
Message* MessageList::get(int i) const {
  return i >= 0 && i < size() ? _messages[static_cast<std::size_t>(i)].get() : nullptr;
}
