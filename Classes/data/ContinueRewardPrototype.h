#pragma once

#include <rapidjson/fwd.h>

// A row of "landingaddup.json": the reward of a number of consecutive login days. Rows are keyed by their
// 1-based position in the file.
class ContinueRewardPrototype {
 public:
  // The id is left 0 for the caller. A non-object gives a row of zeros, so later rows keep their position.
  static ContinueRewardPrototype createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // Empties the table, then adds element i (0-based) of the array under i + 1.
  static void loadFromJson(const rapidjson::Value& rows);
  // "addup" of the row keyed by the number of rows (the last); 0 without it.
  static int getMaxRewardDay();

  int id = 0;
  int addup = 0;  // consecutive login days
  int rewardtype = 0;
  int rewardID = 0;
  int number = 0;
};
