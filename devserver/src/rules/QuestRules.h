#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// "TaskServlet", the daily quests. Every answer carries the day's score as "taskScore" (the "scone" of the
// finished quests) and each quest's count and claim as "task". The role's own "taskScore" is the mark of the
// score rewards taken: the condition of the last one. Rewards come from `rules/quests.json`: "quests" by quest
// id, "scores" by score-reward row id, each {gold, exp, coin, drop}.
class QuestRules {
 public:
  // Type 1: the quests.
  static ServletReply list(ServletCall& call);
  // Type 2 {"id"}: a finished quest's reward, once; code 9 before its target or once claimed.
  static ServletReply claimQuest(ServletCall& call);
  // Type 3: the score reward after the mark (the smallest condition above it, at most the zone's
  // "maxdailyscore", the last row among equals); code 9 while the score is below it or when none is left.
  static ServletReply claimScore(ServletCall& call);
};

}  // namespace devserver::rules
