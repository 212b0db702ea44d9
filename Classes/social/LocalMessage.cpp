/*
 * Converts a catalog entry to and from JSON and text, and fills one from a message. Reader and
 * writer share seven key names, so a key has to be changed in both. The text forms go through the
 * JSON ones.
 */
#include "social/LocalMessage.h"

#include "social/Message.h"
#include "social/MessageModel.h"
#include "social/SocialJson.h"

using namespace social_json;

void LocalMessage::loadFromJson(const Json::Value& entry) {
  if (!entry.isObject()) return;
  readInt64(entry, "player_id", playerId);
  readInt(entry, "no_read", noRead);
  readInt(entry, "count", count);
  readInt64(entry, "date", date);
  readText(entry, "text", text);
  readInt(entry, "type", type);
  fromPlayer.loadFromJson(entry["fromPlayer"]);
}

Json::Value LocalMessage::converToJson() const {
  Json::Value entry(Json::objectValue);
  entry["player_id"] = Json::Int64(playerId);
  entry["no_read"] = noRead;
  entry["count"] = count;
  entry["date"] = Json::Int64(date);
  entry["text"] = text;
  entry["type"] = type;
  entry["fromPlayer"] = fromPlayer.converToJson();
  return entry;
}

std::string LocalMessage::converToString() const { return styledText(converToJson()); }

void LocalMessage::loadFromString(const std::string& text) { loadFromJson(parse(text)); }

void LocalMessage::loadFromMessage(const Message& message, std::int64_t buddyId) {
  // Keeps the entry under the other player: with own id 7 and buddy 9, a message from 7 and one
  // from 9 both give 9.
  playerId = message.fromId == MessageModel::share()->getOwnPlayerId() ? buddyId : message.fromId;
  date = message.date;
  text = message.text;
  type = message.type;
  fromPlayer = message.from;
}
