#pragma once

#include <string>
#include <vector>

#include "desktop/HostSinks.h"
#include "desktop/Script.h"
#include "engine/base/Geometry.h"
#include "engine/ui/CellList.h"

namespace desktop {

// Plays a script against the running game, one step after another, checked after every frame. A wait
// passes when its scene runs or one more of its events has come (counted from the start of the run); a tap
// or a typing waits until its target is on screen and touch is on, acts, and lets one frame pass.
class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  ScriptRunner(std::vector<ScriptStep> steps, HostSinks sinks);
  // now: game seconds since the run began.
  Status update(double now);
  Status status() const { return _status; }
  // The notification names the script waits on: the host counts them from the start.
  static std::vector<std::string> notificationNames(const std::vector<ScriptStep>& steps);

 private:
  enum class Outcome { NotYet, Passed, Acted };
  Outcome attempt(const ScriptStep& step);
  Outcome tap(const ScriptStep& step);
  Outcome tapCell(const ScriptStep& step);
  Outcome tapInCell(const ScriptStep& step);
  // The list of a cell step once cell N is in its view (swiped in once when it is not); null until then.
  engine::CellList* listShowingCell(const ScriptStep& step, const std::string& listName);
  Outcome type(const ScriptStep& step);
  // Says the tap (the step, the class tapped and where) and touches down and up there.
  Outcome touch(const ScriptStep& step, const std::string& what, engine::Point at);
  void say(const ScriptStep& step, const std::string& text);

  std::vector<ScriptStep> _steps;
  HostSinks _sinks;
  std::size_t _next = 0;
  bool _started = false;
  bool _scrolled = false;  // the current cell step has moved its list once
  double _startedAt = 0;
  Status _status = Status::Running;
};

}  // namespace desktop
