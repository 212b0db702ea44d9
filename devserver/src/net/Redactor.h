#pragma once

#include "devserver/LogEntry.h"

#include <json/value.h>

#include <string>

namespace devserver::net {

// Masks secret values (session ids, tokens, passwords, keys, signatures) in what the request log shows.
class Redactor {
 public:
  static constexpr const char* kMask = "\xC2\xAB" "redacted" "\xC2\xBB";  // «redacted»

  static bool isSecretKey(const std::string& name);
  // Secret members at any depth.
  static Json::Value json(const Json::Value& value);
  // A body as text: JSON is redacted and rewritten compactly; a form has its secret fields masked and its
  // JSON fields redacted.
  static std::string text(const std::string& body);
  // The query of a request target.
  static std::string target(const std::string& target);
  static LogEntry entry(const LogEntry& raw);

 private:
  static std::string form(const std::string& text);
};

}  // namespace devserver::net
