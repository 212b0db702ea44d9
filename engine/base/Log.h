#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// The one log facade: a tag and a level per line. Thread-safe.
class Log {
 public:
  struct Entry {
    LogLevel level;
    std::string tag;
    std::string text;
  };

  static void write(LogLevel level, const std::string& tag, const std::string& text);
  // Outside text is always an argument, never the format.
  static void logf(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

  // Lowest level written to stderr (Debug in debug builds, Info otherwise).
  static void setStderrLevel(LogLevel level);
  // Silences stderr output entirely (entries still reach captures).
  static void setStderrEnabled(bool enabled);
  // Whether a line of the level would reach stderr or a capture; lets costly text be skipped when not.
  static bool isEnabled(LogLevel level);

  // Masks the values of secret query keys (gsessionId, token, secret, sign, password, ...).
  static std::string redactUrl(const std::string& url);
  // Masks the values of secret members of JSON text ("token": ...) and of secret form fields (token=...),
  // for dumps of request and response bodies.
  static std::string redactFields(const std::string& text);

  // Records every entry written while it lives (RAII); several may be alive at once.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<Entry> entries() const;
    bool contains(LogLevel level, const std::string& tag, const std::string& textPart) const;
    bool containsText(const std::string& textPart) const;
    int count(LogLevel level, const std::string& tag) const;
    void clear();

   private:
    friend class Log;
    void add(const Entry& e);
    std::vector<Entry> _entries;
  };
};

const char* logLevelName(LogLevel level);

}  // namespace engine
