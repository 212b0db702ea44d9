/*
 * Drives a parsed script from repeated update() calls without blocking: the current step goes
 * through attempt(), and one that can't be done yet is tried again on a later call until its time
 * runs out. Waits ask SceneWatch or take an event from the sinks; taps and typing look their
 * target up afresh through SceneInput and act on it in the same call. The start time and the
 * scrolled flag belong to the current step and are reset together when it ends.
 */
#include "desktop/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "desktop/SceneInput.h"
#include "desktop/SceneWatch.h"
#include "engine/input/TouchRouter.h"
#include "engine/ui/Utf8.h"

namespace desktop {
namespace {

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes; hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// What a player types there is not for the transcript.
bool isSecretField(const engine::TextField* field, const std::string& name) {
  // Either sign is enough: the field's own password flag, or a script name such as "_userPwd",
  // compared in lower case.
  std::string n = lower(name);
  return field->inputFlag() == engine::InputFlag::Password || n.find("password") != std::string::npos ||
         n.find("pwd") != std::string::npos;
}

std::string seconds(double s) {
  char text[32];
  // %g drops trailing zeros, so 30 reads "30" and 2.5 reads "2.5".
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, HostSinks sinks)
    : _steps(std::move(steps)), _sinks(std::move(sinks)) {}

std::vector<std::string> ScriptRunner::notificationNames(const std::vector<ScriptStep>& steps) {
  std::vector<std::string> names;
  for (const auto& step : steps)
    if (step.kind == ScriptStep::Kind::WaitNotification &&
        std::find(names.begin(), names.end(), step.name) == names.end())
      names.push_back(step.name);
  return names;
}

void ScriptRunner::say(const ScriptStep& step, const std::string& text) {
  _sinks.transcript->line("script line " + std::to_string(step.line) + ": " + text);
}

ScriptRunner::Status ScriptRunner::update(double now) {
  if (_status != Status::Running) return _status;
  // Several waits can pass in one call; the loop goes on until a step must wait, acts or fails.
  // When the last step acts, Finished comes from the next call.
  while (_next < _steps.size()) {
    const ScriptStep& step = _steps[_next];
    // A step's time starts at its first attempt, not at the start of the script, so a slow step
    // takes nothing from the next one's allowance.
    if (!_started) {
      _started = true;
      _startedAt = now;
    }
    // Tried before the time is checked, so a step that becomes possible on the very frame its time
    // ends still passes.
    Outcome outcome = attempt(step);
    if (outcome != Outcome::NotYet) {
      ++_next;
      _started = false;
      _scrolled = false;
      if (outcome == Outcome::Acted) return _status;  // let the game answer the input first
      continue;
    }
    // Started at 10 with within 30, a step gives up on the first call whose now is 40 or more.
    if (now - _startedAt < step.within) return _status;
    if (!step.optional) {
      say(step, step.describe() + ": not done within " + seconds(step.within) + " s");
      return _status = Status::Failed;
    }
    say(step, step.describe() + ": skipped, not done within " + seconds(step.within) + " s");
    ++_next;
    _started = false;
    // Without this reset the next cell step could not swipe its own list.
    _scrolled = false;
  }
  return _status = Status::Finished;
}

ScriptRunner::Outcome ScriptRunner::attempt(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::WaitScene:
      // settledId() is -1 during a transition and parsed ids are never negative, so the wait holds
      // until the hand-over.
      if (SceneWatch::settledId() != step.sceneId) return Outcome::NotYet;
      say(step, "scene " + std::to_string(step.sceneId) + " is running");
      return Outcome::Passed;
    case ScriptStep::Kind::WaitNotification:
    case ScriptStep::Kind::WaitReply: {
      bool reply = step.kind == ScriptStep::Kind::WaitReply;
      // The prefix keeps a notification, a reply and a dialog of the same name apart.
      if (!_sinks.events->take((reply ? "reply " : "notification ") + step.name)) return Outcome::NotYet;
      say(step, (reply ? "reply to " : "notification ") + step.name + " came");
      return Outcome::Passed;
    }
    case ScriptStep::Kind::WaitDialog:
      if (!_sinks.events->take("dialog " + step.name)) return Outcome::NotYet;
      say(step, "dialog " + step.name + " shown");
      return Outcome::Passed;
    case ScriptStep::Kind::Tap:
      return tap(step);
    case ScriptStep::Kind::TapCell:
      return tapCell(step);
    case ScriptStep::Kind::TapInCell:
      return tapInCell(step);
    case ScriptStep::Kind::Type:
      return type(step);
  }
  return Outcome::NotYet;
}

ScriptRunner::Outcome ScriptRunner::tap(const ScriptStep& step) {
  engine::Scene* scene = SceneWatch::settledScene();
  if (!scene || !engine::TouchRouter::shared().delivery()) return Outcome::NotYet;
  // Looked up again on each attempt; no node pointer is kept between frames, when the game may
  // have removed the node.
  engine::Node* target = SceneInput::findNamed(scene, step.name);
  if (!target) return Outcome::NotYet;
  return touch(step, target->className(), SceneInput::worldCentre(target));
}

engine::CellList* ScriptRunner::listShowingCell(const ScriptStep& step, const std::string& listName) {
  engine::Scene* scene = SceneWatch::settledScene();
  if (!scene || !engine::TouchRouter::shared().delivery()) return nullptr;
  engine::CellList* list = SceneInput::findCellList(scene, listName);
  if (!list || step.cellIndex >= list->cellCount()) return nullptr;  // not there yet, or still filling
  if (SceneInput::cellCentre(list, step.cellIndex)) return list;
  // Out of view: swipe it in once, then tap on a later frame.
  if (!_scrolled) {
    say(step, "scroll " + listName + " to cell " + std::to_string(step.cellIndex));
    SceneInput::scrollToCell(list, step.cellIndex);
    // Set so that later frames wait for the cell instead of moving the list and writing the scroll
    // line again.
    _scrolled = true;
  }
  return nullptr;
}

ScriptRunner::Outcome ScriptRunner::tapCell(const ScriptStep& step) {
  engine::CellList* list = listShowingCell(step, step.name);
  if (!list) return Outcome::NotYet;
  // The optional has a value here: listShowingCell() returns a list only after the same
  // cellCentre() call gave one.
  return touch(step, list->className(), *SceneInput::cellCentre(list, step.cellIndex));
}

ScriptRunner::Outcome ScriptRunner::tapInCell(const ScriptStep& step) {
  engine::CellList* list = listShowingCell(step, step.list);
  engine::Node* target = list ? SceneInput::findInCell(list, step.cellIndex, step.name) : nullptr;
  // The cell being in view is not enough: while its target is absent or has its centre outside the
  // view, the step keeps waiting.
  if (!target) return Outcome::NotYet;
  return touch(step, target->className(), SceneInput::worldCentre(target));
}

ScriptRunner::Outcome ScriptRunner::touch(const ScriptStep& step, const std::string& what, engine::Point at) {
  char where[64];
  std::snprintf(where, sizeof where, " at %.0f,%.0f", at.x, at.y);
  // Written before the tap, so the line stands ahead of whatever the tap makes the game report.
  // The point is rounded only in the text; the tap uses it as given.
  say(step, step.describe() + " (" + what + where + ")");
  SceneInput::tapAt(at);
  return Outcome::Acted;
}

ScriptRunner::Outcome ScriptRunner::type(const ScriptStep& step) {
  engine::Scene* scene = SceneWatch::settledScene();
  if (!scene) return Outcome::NotYet;
  engine::TextField* field = SceneInput::findTextField(scene, step.name);
  if (!field) return Outcome::NotYet;
  std::size_t characters = engine::utf8::length(step.text);
  // Typing "ab" into _password reads "type 2 characters into _password: ***": the text is hidden,
  // its length is not.
  std::string shown = isSecretField(field, step.name) ? std::string("***") : "\"" + step.text + "\"";
  say(step, "type " + std::to_string(characters) + " characters into " + step.name + ": " + shown);
  // Typed one character at a time, then the keyboard closes, as a player's typing ends.
  field->typeText(step.text);
  field->endEditing();
  return Outcome::Acted;
}

}  // namespace desktop
