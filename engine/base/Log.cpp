/*
 * Sends log entries to stderr and to the registered captures, and offers helpers that mask secret
 * values in text. Write does not mask anything itself, so callers run text through redactUrl or
 * redactFields beforehand. One mutex guards the stderr settings, the list of captures and the
 * entries inside each capture. It is not recursive, so code that holds it must not call another
 * function that locks it.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Created on first use, so logging already works from another file's static initialiser; the
// capture list below is built the same way.
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

// The pointers are not owned: a Capture adds itself when built and takes itself out when
// destroyed.
std::vector<Log::Capture*>& captures() {
  static std::vector<Log::Capture*> c;
  return c;
}

#ifdef NDEBUG
LogLevel gStderrLevel = LogLevel::Info;
#else
LogLevel gStderrLevel = LogLevel::Debug;
#endif
bool gStderrEnabled = true;

bool isSecretKey(const std::string& key) {
  static const char* const kSecret[] = {"gsessionid",    "session_id", "sessionid", "token",   "secret",
                                        "sign",          "password",   "pwd",       "old_pwd", "new_pwd",
                                        "channel_token", "pub_key",    "device_id"};
  // The key is matched whole and without regard to case: Token is secret, token_count is not.
  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* s : kSecret)
    if (lower == s) return true;
  return false;
}

// Index just past the JSON string that opens at text[open] (a quote), or npos when it never closes.
std::size_t skipJsonString(const std::string& text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    // Steps over the character after a backslash, so an escaped quote does not end the string.
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
  }
  return std::string::npos;
}

// Index just past the JSON value that starts at text[start] (string, array, object or bare token).
std::size_t skipJsonValue(const std::string& text, std::size_t start) {
  if (start >= text.size()) return start;
  char c = text[start];
  if (c == '"') {
    std::size_t end = skipJsonString(text, start);
    return end == std::string::npos ? text.size() : end;
  }
  if (c == '[' || c == '{') {
    // Square and curly brackets share one depth count, enough to find where a value ends but not
    // to check that it is well formed. For [1,{"a":2}] depth goes 1, 2, 1, 0 and the index after
    // the last bracket is returned.
    int depth = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
      char d = text[i];
      // Strings are skipped whole, because a bracket inside one must not change the depth.
      if (d == '"') {
        std::size_t end = skipJsonString(text, i);
        if (end == std::string::npos) return text.size();
        // One less than the end, as the loop's own increment moves past the closing quote.
        i = end - 1;
      } else if (d == '[' || d == '{') {
        ++depth;
      } else if ((d == ']' || d == '}') && --depth == 0) {
        return i + 1;
      }
    }
    return text.size();
  }
  std::size_t i = start;
  // A bare number, true or null has no closing mark, so it runs up to a comma, a closing bracket
  // or white space.
  static const std::string kEnds = ",}] \t\r\n";
  while (i < text.size() && kEnds.find(text[i]) == std::string::npos) ++i;
  return i;
}

std::size_t skipSpaces(const std::string& text, std::size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  return i;
}

// Copies the text and swaps the values of secret keys: {"token": 12, "n": 1} becomes {"token":
// "***", "n": 1}. Only strings are stepped over as units, so members of nested objects are reached
// by the same loop without recursion.
std::string redactJsonMembers(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    std::size_t end = skipJsonString(text, i);
    if (end == std::string::npos) {
      out.append(text, i, std::string::npos);
      break;
    }
    out.append(text, i, end - i);
    std::size_t colon = skipSpaces(text, end);
    // A string is a key only when a colon follows. The substring drops both quotes: for
    // {"token":1} i is 1 and end is 8, so 5 characters from index 2 are tested.
    if (colon < text.size() && text[colon] == ':' && isSecretKey(text.substr(i + 1, end - i - 2))) {
      std::size_t value = skipSpaces(text, colon + 1);
      out.append(text, end, value - end);
      // The mask is a quoted string whatever the value was, and a secret object or array is
      // replaced as a whole.
      out += "\"***\"";
      i = skipJsonValue(text, value);
    } else {
      i = end;
    }
  }
  return out;
}

std::string redactFormFields(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t amp = text.find('&', pos);
    std::string pair = text.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    std::size_t eq = pair.find('=');
    // The name and its equals sign stay readable: token=abc&x=1 becomes token=***&x=1. A part
    // without an equals sign is copied as it is.
    if (eq != std::string::npos && isSecretKey(pair.substr(0, eq)))
      out += pair.substr(0, eq + 1) + "***";
    else
      out += pair;
    if (amp == std::string::npos) break;
    out += '&';
    pos = amp + 1;
  }
  return out;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warn:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "?";
}

void Log::write(LogLevel level, const std::string& tag, const std::string& text) {
  // Held until the line is printed, so captures and stderr see entries in the same order and lines
  // from several threads do not mix.
  std::lock_guard<std::mutex> lock(logMutex());
  Entry e{level, tag, text};
  // Captures get every level; the stderr level and switch filter only the printed line.
  for (auto* c : captures()) c->add(e);
  if (gStderrEnabled && level >= gStderrLevel)
    std::fprintf(stderr, "%s/%s: %s\n", logLevelName(level), tag.c_str(), text.c_str());
}

void Log::logf(LogLevel level, const char* tag, const char* fmt, ...) {
  // isEnabled releases the mutex before returning, which lets write take it again below.
  if (!isEnabled(level)) return;  // formatting costs more than the check
  char stackBuf[1024];
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass over long text needs its own copy.
  va_copy(copy, args);
  int n = std::vsnprintf(stackBuf, sizeof stackBuf, fmt, args);
  va_end(args);
  std::string text;
  if (n < 0) {
    // When formatting fails the raw format string is logged, so the message is not lost.
    text = fmt;
  } else if (static_cast<size_t>(n) < sizeof stackBuf) {
    text.assign(stackBuf, static_cast<size_t>(n));
  } else {
    // One extra byte for the terminator, cut off again afterwards: a text of 1024 characters does
    // not fit the stack buffer and is formatted into 1025 bytes.
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(&text[0], text.size(), fmt, copy);
    text.resize(static_cast<size_t>(n));
  }
  va_end(copy);
  write(level, tag, text);
}

void Log::setStderrLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(logMutex());
  gStderrLevel = level;
}

void Log::setStderrEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(logMutex());
  gStderrEnabled = enabled;
}

bool Log::isEnabled(LogLevel level) {
  std::lock_guard<std::mutex> lock(logMutex());
  // A single live capture enables all levels, even with stderr switched off.
  return (gStderrEnabled && level >= gStderrLevel) || !captures().empty();
}

std::string Log::redactUrl(const std::string& url) {
  std::size_t q = url.find('?');
  if (q == std::string::npos) return url;
  // Only the part after the question mark is treated as fields; the path before it is kept
  // unchanged.
  return url.substr(0, q + 1) + redactFormFields(url.substr(q + 1));
}

// Runs both maskers in turn, so the caller need not know whether the text is JSON or form fields.
std::string Log::redactFields(const std::string& text) { return redactFormFields(redactJsonMembers(text)); }

Log::Capture::Capture() {
  std::lock_guard<std::mutex> lock(logMutex());
  captures().push_back(this);
}

Log::Capture::~Capture() {
  std::lock_guard<std::mutex> lock(logMutex());
  auto& c = captures();
  // Must happen before the object is gone, since write calls every pointer in the list.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Called by write with the mutex already held; locking here would deadlock.
void Log::Capture::add(const Entry& e) { _entries.push_back(e); }

std::vector<Log::Entry> Log::Capture::entries() const {
  std::lock_guard<std::mutex> lock(logMutex());
  // Returns a copy, so the caller can walk it while other threads go on logging.
  return _entries;
}

bool Log::Capture::contains(LogLevel level, const std::string& tag, const std::string& textPart) const {
  std::lock_guard<std::mutex> lock(logMutex());
  for (auto& e : _entries)
    if (e.level == level && e.tag == tag && e.text.find(textPart) != std::string::npos) return true;
  return false;
}

bool Log::Capture::containsText(const std::string& textPart) const {
  std::lock_guard<std::mutex> lock(logMutex());
  for (auto& e : _entries)
    if (e.text.find(textPart) != std::string::npos) return true;
  return false;
}

int Log::Capture::count(LogLevel level, const std::string& tag) const {
  std::lock_guard<std::mutex> lock(logMutex());
  int n = 0;
  for (auto& e : _entries)
    if (e.level == level && e.tag == tag) ++n;
  return n;
}

void Log::Capture::clear() {
  std::lock_guard<std::mutex> lock(logMutex());
  // The capture stays registered and goes on collecting from here.
  _entries.clear();
}

}  // namespace engine
