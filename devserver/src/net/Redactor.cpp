#include "devserver/src/net/Redactor.h"

#include "devserver/src/net/FormCodec.h"
#include "devserver/src/net/JsonText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace devserver::net {

namespace {

// Parts of a member's name (lower case, "_" and "-" left out) that make it secret, in whatever case the sender
// spells it: "gsessionId", "session_id", "Password", "old_pwd", "channel_token", "pub_key", "device_id", ...
constexpr std::array<const char*, 9> kSecretParts = {"password", "passwd", "pwd",     "token",   "session",
                                                     "secret",   "pubkey", "privkey", "deviceid"};
constexpr std::array<const char*, 2> kSecretNames = {"sign", "signature"};

// Only for telling JSON bodies apart; the log's readers are not bound by request limits.
const JsonText kReader(1000, SIZE_MAX);

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// The end of a JSON string whose opening quote is at `open`; npos when it is cut short.
std::size_t stringEnd(const std::string& text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == text[open]) {
      return i;
    }
  }
  return std::string::npos;
}

// The end of the array or object opening at `open` (strings inside skipped); npos when it is cut short.
std::size_t nestedEnd(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = stringEnd(text, i);
      if (i == std::string::npos) return i;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// A value of text that does not parse, masked from where it starts; the position after it.
std::size_t maskValue(std::string& out, const std::string& text, std::size_t at) {
  if (at >= text.size()) return at;
  char c = text[at];
  std::size_t end;
  if (c == '"' || c == '\'') {
    end = stringEnd(text, at);
    out += c;
    out += Redactor::kMask;
    if (end == std::string::npos) return text.size();
    out += c;
    return end + 1;
  }
  if (c == '[' || c == '{') {
    end = nestedEnd(text, at);
    out += Redactor::kMask;
    return end == std::string::npos ? text.size() : end + 1;
  }
  end = text.find_first_of(",&;}] \t\r\n", at);
  out += Redactor::kMask;
  return end == std::string::npos ? text.size() : end;
}

}  // namespace

bool Redactor::isSecretKey(const std::string& name) {
  std::string key;
  for (char c : name)
    if (c != '_' && c != '-') key += char(std::tolower(static_cast<unsigned char>(c)));
  if (std::any_of(kSecretNames.begin(), kSecretNames.end(), [&](const char* n) { return key == n; })) return true;
  return std::any_of(kSecretParts.begin(), kSecretParts.end(),
                     [&](const char* part) { return key.find(part) != std::string::npos; });
}

Json::Value Redactor::json(const Json::Value& value) {
  if (value.isArray()) {
    Json::Value out(Json::arrayValue);
    for (const auto& v : value) out.append(json(v));
    return out;
  }
  if (!value.isObject()) return value;
  Json::Value out(Json::objectValue);
  for (const auto& name : value.getMemberNames()) {
    out[name] = isSecretKey(name) ? Json::Value(kMask) : json(value[name]);
  }
  return out;
}

std::optional<std::string> Redactor::scrub(const std::string& text) {
  // Escapes and stray bytes could spell a secret name this scan would not see.
  if (text.find('\0') != std::string::npos || text.find("\\u") != std::string::npos) return std::nullopt;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!nameChar(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && nameChar(text[end])) ++end;
    out.append(text, i, end - i);
    const bool secret = isSecretKey(text.substr(i, end - i));
    i = end;
    if (!secret) continue;
    // A name is a member's when a separator follows it (past its closing quote and blanks).
    std::size_t sep = i;
    if (sep < text.size() && (text[sep] == '"' || text[sep] == '\'')) ++sep;
    while (sep < text.size() && std::isspace(static_cast<unsigned char>(text[sep]))) ++sep;
    if (sep >= text.size() || (text[sep] != ':' && text[sep] != '=')) continue;
    ++sep;
    while (sep < text.size() && std::isspace(static_cast<unsigned char>(text[sep]))) ++sep;
    out.append(text, i, sep - i);
    i = maskValue(out, text, sep);
  }
  return out;
}

std::string Redactor::text(const std::string& body) {
  if (auto parsed = kReader.parse(body)) return JsonText::write(json(*parsed));
  std::size_t first = body.find_first_not_of(" \t\r\n");
  const bool jsonLike = first != std::string::npos && (body[first] == '{' || body[first] == '[');
  if (!jsonLike && body.find('=') != std::string::npos) return form(body);
  if (auto scrubbed = scrub(body)) return *scrubbed;
  return withheld(body);
}

std::string Redactor::withheld(const std::string& body) {
  return "\xC2\xAB" + std::to_string(body.size()) + " bytes withheld\xC2\xBB";
}

std::string Redactor::target(const std::string& target) {
  std::size_t q = target.find('?');
  if (q == std::string::npos) return target;
  return target.substr(0, q + 1) + form(target.substr(q + 1));
}

LogEntry Redactor::entry(const LogEntry& raw) {
  LogEntry e = raw;
  e.target = target(raw.target);
  e.body = text(raw.body);
  e.json = json(raw.json);
  return e;
}

std::string Redactor::form(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    std::size_t eq = part.find('=');
    std::string name = percentDecode(eq == std::string::npos ? part : part.substr(0, eq));
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return nameChar(c) || c == '.' || c == '[' || c == ']'; })) {
      // Not a field's name: text that only looks like a form.
      auto scrubbed = scrub(percentDecode(part));
      part = scrubbed ? *scrubbed : withheld(part);
    } else if (isSecretKey(name)) {
      // Cut off before its "=", a secret name still shows no value.
      part = eq == std::string::npos ? part : part.substr(0, eq) + "=" + kMask;
    } else if (eq != std::string::npos) {
      std::string value = percentDecode(part.substr(eq + 1));
      if (auto parsed = kReader.parse(value)) {
        part = part.substr(0, eq) + "=" + JsonText::write(json(*parsed));  // a servlet's "data" field
      } else if (auto scrubbed = scrub(value)) {
        if (*scrubbed != value) part = part.substr(0, eq) + "=" + *scrubbed;  // cut-off JSON with a secret in it
      } else {
        part = part.substr(0, eq) + "=" + withheld(value);
      }
    }
    if (start > 0) out += '&';
    out += part;
    start = end + 1;
  }
  return out;
}

}  // namespace devserver::net
