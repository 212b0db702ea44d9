#pragma once

#include <json/value.h>

#include <vector>

// Replays one battle script on scene 9 with nothing but the stage's own frame steps on the manual clock, ending
// story lines as they come, until the completion callback has run or the frame cap. For the fuzz target and the
// benchmark.
class HeadlessReplay {
 public:
  // Replays at the stored speed; the wall time of each frame step in microseconds is appended to frameMicros
  // when given. True when the battle ended within the cap.
  static bool run(const Json::Value& script, int maxFrames, std::vector<double>* frameMicros = nullptr);
};
