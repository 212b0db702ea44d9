/*
 * Checks JSON text against the depth and array bounds in one pass over its characters, then gives
 * it to a strict reader; writing produces compact text. The scan follows only strings, brackets
 * and commas, and leaves syntax errors to the reader.
 */
#include "devserver/src/net/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <string>
#include <vector>

namespace devserver::net {

namespace {

constexpr const char* kOutOfRange = "holds a number out of range";

struct Level {
  bool array = false;
  std::size_t commas = 0;  // elements are at most commas + 1
};

}  // namespace

std::optional<std::string> JsonText::limitHit(const std::string& text) const {
  std::vector<Level> stack;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote does not end the string, so brackets and commas after it still count as
      // text.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Tested before the push: with a bound of 2, "[[" passes and a third bracket fails.
      if (static_cast<int>(stack.size()) >= _maxDepth) return "nests deeper than " + std::to_string(_maxDepth);
      stack.push_back(Level{c == '[', 0});
    } else if (c == ']' || c == '}') {
      if (!stack.empty()) stack.pop_back();
    } else if (c == ',' && !stack.empty() && stack.back().array) {
      // With a bound of 3, "[1,2,3]" has two commas and passes; a third comma makes 4. Commas in
      // objects are not counted.
      if (++stack.back().commas + 1 > _maxArray) {
        return "holds an array of more than " + std::to_string(_maxArray) + " elements";
      }
    }
  }
  return std::nullopt;
}

std::optional<Json::Value> JsonText::parse(const std::string& text, std::string* why) const {
  if (auto hit = limitHit(text)) {
    if (why) *why = *hit;
    return std::nullopt;
  }
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  // Set after strictMode(), which writes its own stackLimit. The reader also counts the value
  // inside the innermost bracket, so "[[1]]" at depth 2 needs 3.
  builder["stackLimit"] = _maxDepth + 1;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
    // The reader's words for a number token that does not fit a double (1e400).
    if (why && errors.find("is not a number") != std::string::npos) *why = kOutOfRange;
    return std::nullopt;
  }
  return value;
}

std::string JsonText::write(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

}  // namespace devserver::net
