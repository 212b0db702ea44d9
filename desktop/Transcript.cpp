#include "desktop/Transcript.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

// An address masks its query; any other word is masked as form fields ("token=…&uid=…"), the same way.
std::string redactWord(const std::string& word) {
  if (word.find('?') != std::string::npos) return engine::Log::redactUrl(word);
  return engine::Log::redactUrl("?" + word).substr(1);
}

}  // namespace

Transcript::Transcript(std::ostream& out) : _out(&out) { restartClock(); }

void Transcript::detach() {
  std::lock_guard<std::mutex> lock(_mutex);
  _out = nullptr;
}

void Transcript::restartClock() { _startMs = engine::Clock::monotonicMs(); }

std::string Transcript::redact(const std::string& text) {
  // JSON members first, over the whole text; then each word on its own, so that a form or an address in
  // the middle of a sentence is masked without swallowing the words after it.
  std::string whole = engine::Log::redactFields(text);
  std::string out;
  std::size_t pos = 0;
  while (pos <= whole.size()) {
    std::size_t space = whole.find(' ', pos);
    std::string word = whole.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
    // Punctuation after a word ("…?gsessionId=x:") is the sentence's, not the value's.
    std::size_t end = word.find_last_not_of(":,;)]}\"'");
    std::string tail = end == std::string::npos ? word : word.substr(end + 1);
    word.resize(word.size() - tail.size());
    out += redactWord(word) + tail;
    if (space == std::string::npos) break;
    out += ' ';
    pos = space + 1;
  }
  return out;
}

void Transcript::line(const std::string& text) {
  std::string safe = redact(text);
  double seconds = static_cast<double>(engine::Clock::monotonicMs() - _startMs.load()) / 1000.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", seconds);
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_out) return;
  *_out << stamp << safe << '\n';
  _out->flush();
  _lines.push_back(safe);
  ++_count;
}

std::vector<std::string> Transcript::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines;
}

}  // namespace desktop
