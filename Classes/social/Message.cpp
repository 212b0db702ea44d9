/*
 * Converts one private message to and from JSON, directly or through text. The reader takes the
 * nested sender row but the writer leaves it out, so a message written and read back keeps the
 * sender's id and has a default sender.
 */
#include "social/Message.h"

#include "social/SocialJson.h"

using namespace social_json;

void Message::loadFromJson(const Json::Value& row) {
  if (!row.isObject()) return;
  readInt64(row, "message_id", messageId);
  from.loadFromJson(row["from"]);
  readInt64(row, "from_id", fromId);
  readInt(row, "type", type);
  readText(row, "text", text);
  readInt64(row, "message_date", date);
}

Json::Value Message::converToJson() const {
  Json::Value row(Json::objectValue);
  row["message_id"] = Json::Int64(messageId);
  row["type"] = type;
  row["from_id"] = Json::Int64(fromId);
  row["message_date"] = Json::Int64(date);
  row["text"] = text;
  return row;
}

std::string Message::converToString() const { return styledText(converToJson()); }

void Message::loadFromString(const std::string& text) { loadFromJson(parse(text)); }
