#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "social/PlayerInfo.h"

class Message;

// One entry of the conversation catalog: a conversation with another player (type 0) or a pending friend
// request (type 1), with its last message.
class LocalMessage {
 public:
  void loadFromJson(const Json::Value& entry);
  // All seven keys, the last sender as a nested player row.
  Json::Value converToJson() const;
  std::string converToString() const;
  void loadFromString(const std::string& text);
  // The entry's player: a request's sender, else the other player of the conversation.
  std::int64_t getPlayerId() const { return type == 1 ? fromPlayer.playerId : playerId; }
  // Takes the message's date, text, type and sender; the player is buddyId for a message the player sent, else
  // the sender. Unread and count stay.
  void loadFromMessage(const Message& message, std::int64_t buddyId);

  std::int64_t playerId = -1;
  int noRead = 0;
  int count = 0;  // messages the conversation is known to hold
  std::int64_t date = -1;
  std::string text;
  int type = 0;
  PlayerInfo fromPlayer;
};
