/*
 * Turns script text into steps, or into an error that names its line. parseScript() takes the text
 * line by line: tokenize() splits a line into words, readStep() matches the leading words to a
 * step form and says how many it used, and readModifiers() must account for the rest, so leftover
 * words are an error. The first bad line ends the parse. Steps hold plain values; finding nodes
 * and keeping time are left to whoever runs them.
 */
#include "desktop/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

// The flag outlives the quotes because the grammar depends on it: a quoted word is never a keyword
// or a name, and the text of a type step must be quoted.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words split at spaces; a double-quoted word keeps its spaces, with \" and \\ inside.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The \r counts as a blank too, so a file with CRLF line ends parses the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    Token token;
    if (c == '"') {
      token.quoted = true;
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        // A backslash before another character stays as written: "a\"b\n" gives a"b followed by a
        // backslash and an n.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          token.text += line[++i];
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          token.text += line[i];
        }
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
    }
    out.push_back(token);
  }
  return true;
}

bool parseWithin(const std::string& text, double& out) {
  // Letting only digits and dots through keeps signs, exponents, hex and "inf" away from strtod,
  // which would accept them. "1.2.3" gets past this but stops strtod at the second dot, so the end
  // check refuses it.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out) && out > 0 && out <= 1e6;
}

bool isName(const Token& t) { return !t.quoted && !t.text.empty(); }

// Six digits at most keep the value at or below 999999, so the std::atoi calls on it can't
// overflow. A sign is refused, so parsed ids and indexes start at 0.
bool isWholeNumber(const Token& t) {
  return isName(t) && t.text.size() <= 6 && t.text.find_first_not_of("0123456789") == std::string::npos;
}

// The step a line's words make, without its modifiers; how many words it used, or 0 with the reason.
std::size_t readStep(const std::vector<Token>& w, ScriptStep& step, std::string& error) {
  // A quoted first word matches no verb and ends in the unknown step error. w must not be empty;
  // parseScript() skips lines without words.
  const std::string verb = w[0].quoted ? std::string() : w[0].text;
  if (verb == "wait") {
    if (w.size() < 3 || !isName(w[1]) || !isName(w[2])) {
      error = "expected wait scene ID, wait notification NAME, wait reply NAME or wait dialog CLASS";
      return 0;
    }
    step.name = w[2].text;
    if (w[1].text == "scene") {
      step.kind = ScriptStep::Kind::WaitScene;
      const std::string& id = w[2].text;
      if (!isWholeNumber(w[2])) {
        error = "a scene id is a whole number, not \"" + id + "\"";
        return 0;
      }
      step.sceneId = std::atoi(id.c_str());
    } else if (w[1].text == "notification") {
      step.kind = ScriptStep::Kind::WaitNotification;
    } else if (w[1].text == "reply") {
      step.kind = ScriptStep::Kind::WaitReply;
    } else if (w[1].text == "dialog") {
      step.kind = ScriptStep::Kind::WaitDialog;
    } else {
      error = "wait for what? \"" + w[1].text + "\" (scene, notification, reply or dialog)";
      return 0;
    }
    return 3;
  }
  // "tap cell" alone (or with its modifiers) taps a node named "cell".
  if (verb == "tap" && w.size() >= 3 && !w[1].quoted && w[1].text == "cell" && w[2].text != "within" &&
      w[2].text != "optional") {
    // For "tap cell 3 of shop within 5" the first five words make the step, and the 5 returned
    // below starts readModifiers() at "within".
    if (w.size() < 5 || !isWholeNumber(w[2]) || w[3].quoted || w[3].text != "of" || !isName(w[4])) {
      error = "expected tap cell N of NAME";
      return 0;
    }
    step.kind = ScriptStep::Kind::TapCell;
    step.cellIndex = std::atoi(w[2].text.c_str());
    step.name = w[4].text;
    return 5;
  }
  // "tap NAME in cell N of LIST": a node inside one cell, as a cell's own buttons are.
  if (verb == "tap" && w.size() >= 3 && isName(w[1]) && !w[2].quoted && w[2].text == "in") {
    if (w.size() < 7 || w[3].quoted || w[3].text != "cell" || !isWholeNumber(w[4]) || w[5].quoted ||
        w[5].text != "of" || !isName(w[6])) {
      error = "expected tap NAME in cell N of LIST";
      return 0;
    }
    step.kind = ScriptStep::Kind::TapInCell;
    step.name = w[1].text;
    step.cellIndex = std::atoi(w[4].text.c_str());
    step.list = w[6].text;
    return 7;
  }
  // Reached when neither longer form matched, so those have to be tested first: "tap cell within
  // 5" lands here with the name "cell" and 2 words used.
  if (verb == "tap") {
    if (w.size() < 2 || !isName(w[1])) {
      error = "expected tap NAME";
      return 0;
    }
    step.kind = ScriptStep::Kind::Tap;
    step.name = w[1].text;
    return 2;
  }
  if (verb == "type") {
    if (w.size() < 3 || !isName(w[1]) || !w[2].quoted) {
      error = "expected type NAME \"TEXT\"";
      return 0;
    }
    step.kind = ScriptStep::Kind::Type;
    step.name = w[1].text;
    step.text = w[2].text;
    return 3;
  }
  error = "unknown step \"" + w[0].text + "\"";
  return 0;
}

bool readModifiers(const std::vector<Token>& w, std::size_t i, ScriptStep& step, std::string& error) {
  bool within = false;
  for (; i < w.size(); ++i) {
    // The modifiers may come in either order, but a repeated one fails its own test and falls
    // through to the unexpected word error.
    if (!w[i].quoted && w[i].text == "optional" && !step.optional) {
      step.optional = true;
    } else if (!w[i].quoted && w[i].text == "within" && !within) {
      if (i + 1 >= w.size() || !parseWithin(w[i + 1].text, step.within)) {
        error = "within takes a number of seconds";
        return false;
      }
      within = true;
      // Moves onto the number, which the loop's own increment then passes.
      ++i;
    } else {
      error = "unexpected \"" + w[i].text + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ScriptStep::describe() const {
  switch (kind) {
    case Kind::WaitScene:
      return "wait scene " + std::to_string(sceneId);
    case Kind::WaitNotification:
      return "wait notification " + name;
    case Kind::WaitReply:
      return "wait reply " + name;
    case Kind::WaitDialog:
      return "wait dialog " + name;
    case Kind::Tap:
      return "tap " + name;
    case Kind::TapCell:
      return "tap cell " + std::to_string(cellIndex) + " of " + name;
    case Kind::TapInCell:
      return "tap " + name + " in cell " + std::to_string(cellIndex) + " of " + list;
    case Kind::Type:
      // ScriptRunner puts this in the transcript when a step runs out of time, so the typed text,
      // perhaps a password, has to stay out.
      return "type " + name;
  }
  return name;
}

ParsedScript parseScript(const std::string& text) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<Token> words;
    std::string error;
    if (!tokenize(line, words, error)) {
      parsed.error = "line " + std::to_string(number) + ": " + error;
      return parsed;
    }
    // Skipped lines still advance number, so errors and step.line match the text's own numbering
    // from 1.
    if (words.empty() || (!words[0].quoted && words[0].text[0] == '#')) continue;
    ScriptStep step;
    step.line = number;
    std::size_t used = readStep(words, step, error);
    if (used == 0 || !readModifiers(words, used, step, error)) {
      parsed.error = "line " + std::to_string(number) + ": " + error;
      parsed.steps.clear();
      return parsed;
    }
    parsed.steps.push_back(step);
  }
  return parsed;
}

}  // namespace desktop
