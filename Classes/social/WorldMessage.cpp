/*
 * Fills a chat line from a JSON row, reading each field separately by its key.
 */
#include "social/WorldMessage.h"

#include "social/SocialJson.h"

void WorldMessage::loadFromJson(const Json::Value& row) {
  social_json::readInt64(row, "from_id", fromId);
  social_json::readText(row, "from_name", fromName);
  social_json::readText(row, "message", message);
  social_json::readInt64(row, "date", date);
}
