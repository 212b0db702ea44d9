#pragma once

#include <string>

class DailyQuestPrototype;

// One daily quest as the list shows it: its row and what the last reply said of it.
class DailyQuest {
 public:
  explicit DailyQuest(const DailyQuestPrototype& row);

  // The localised "questtitle<id>".
  std::string getTitle() const;
  // The localised "questdoing<id>" below the target, else "questdone<id>", with its first "#" replaced by the
  // count still missing.
  std::string getDesc() const;
  // The event type up to its first ";"; empty for an empty event type.
  std::string getType() const;
  bool isFinished() const { return count >= maxdone; }

  int id = 0;
  std::string eventType;
  int maxdone = 0;
  int scone = 0;
  int reward = 0;  // 0: the quest has no reward of its own
  int count = 0;
  bool received = false;
};
