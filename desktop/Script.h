#pragma once

#include <string>
#include <vector>

namespace desktop {

// One line of a host script.
struct ScriptStep {
  enum class Kind { WaitScene, WaitNotification, WaitReply, WaitDialog, Tap, TapCell, TapInCell, Type };
  static constexpr double kDefaultWithin = 30;

  Kind kind = Kind::WaitScene;
  int line = 0;
  std::string name;  // the notification, the request, the dialog's class, the tap target, the list or the edit box
  std::string list;  // TapInCell: the list whose cell holds the target
  int sceneId = -1;
  int cellIndex = -1;              // TapCell, TapInCell: from 0, in the list's own order
  std::string text;                // what Type types
  double within = kDefaultWithin;  // seconds of game time
  bool optional = false;           // running out of time skips the step instead of failing the script

  // The step as written, without the text it types: "wait scene 2", "tap loginClicked", "type _password".
  std::string describe() const;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // "line 3: …"; empty when the script is good
  bool ok() const { return error.empty(); }
};

// The format, one step a line ("#" starts a comment line):
//   wait scene ID | wait notification NAME | wait reply NAME | wait dialog CLASS | tap NAME | tap cell N of NAME
//   | tap NAME in cell N of LIST | type NAME "TEXT"
// each optionally followed by "within SECONDS" and "optional".
ParsedScript parseScript(const std::string& text);

}  // namespace desktop
