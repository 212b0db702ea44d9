#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "task.json": a daily quest.
class DailyQuestPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<DailyQuestPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  std::string eventtype;  // the quest screens take its first ";"-separated part as the kind
  int maxdone = 0;
  int scone = 0;  // score the quest adds
  int reward = 0;
};
