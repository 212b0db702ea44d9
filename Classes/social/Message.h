#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "social/PlayerInfo.h"

// One private message: a text (type 0), a friend request (1) or the notice that the sender ended the
// friendship (2).
class Message {
 public:
  static constexpr int kText = 0;
  static constexpr int kRequest = 1;
  static constexpr int kUnfriended = 2;

  // Sets the present keys ("from" as the sender's row).
  void loadFromJson(const Json::Value& row);
  // "message_id", "type", "from_id", "message_date", "text": the form a stored row keeps (no sender row).
  Json::Value converToJson() const;
  std::string converToString() const;
  // A text that does not parse leaves the defaults.
  void loadFromString(const std::string& text);

  std::int64_t messageId = -1;
  PlayerInfo from;  // read, never written
  std::int64_t fromId = -1;
  int type = -1;
  std::string text;
  std::int64_t date = -1;  // ms since 1970
};
