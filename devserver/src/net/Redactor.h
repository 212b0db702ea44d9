#pragma once

#include "devserver/LogEntry.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace devserver::net {

// Masks secret values (session ids, tokens, passwords, keys, signatures) in what the request log shows. A
// member or field is secret by its name in any spelling ("Password", "session_id", "old_pwd", "channel_token",
// ...). Text that does not parse (a cut-off frame, a form whose JSON is cut short) is masked by those names
// before anything else is read from it; text that cannot be read that way is withheld.
class Redactor {
 public:
  static constexpr const char* kMask =
      "\xC2\xAB"
      "redacted"
      "\xC2\xBB";  // «redacted»

  static bool isSecretKey(const std::string& name);
  // Secret members at any depth.
  static Json::Value json(const Json::Value& value);
  // A body as text: JSON is redacted and rewritten compactly; a form has its secret fields masked and its
  // JSON fields redacted; anything else is scrubbed, or withheld («N bytes withheld»).
  static std::string text(const std::string& body);
  // Text that does not parse with the value after each secret name masked (to its closing quote or bracket,
  // or the next separator, or the end when cut short); nothing when it holds escapes or NUL bytes, which could
  // hide a name.
  static std::optional<std::string> scrub(const std::string& text);
  // The query of a request target.
  static std::string target(const std::string& target);
  static LogEntry entry(const LogEntry& raw);

 private:
  static std::string form(const std::string& text);
  static std::string withheld(const std::string& body);
};

}  // namespace devserver::net
