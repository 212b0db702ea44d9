#include "devserver/src/net/Redactor.h"

#include "devserver/src/net/FormCodec.h"
#include "devserver/src/net/JsonText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace devserver::net {

namespace {

constexpr std::array<const char*, 12> kSecretKeys = {
    "gsessionId", "session_id", "sessionId", "token",         "secret", "password",
    "old_pwd",    "new_pwd",    "device_id", "channel_token", "sign",   "pub_key",
};

// Only for telling JSON bodies apart; the log's readers are not bound by request limits.
const JsonText kReader(1000, SIZE_MAX);

}  // namespace

bool Redactor::isSecretKey(const std::string& name) {
  return std::any_of(kSecretKeys.begin(), kSecretKeys.end(), [&](const char* k) { return name == k; });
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

std::string Redactor::text(const std::string& body) {
  if (auto parsed = kReader.parse(body)) return JsonText::write(json(*parsed));
  if (body.find('=') != std::string::npos) return form(body);
  return body;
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
    if (eq != std::string::npos) {
      std::string name = part.substr(0, eq);
      if (isSecretKey(percentDecode(name))) {
        part = name + "=" + kMask;
      } else if (auto parsed = kReader.parse(percentDecode(part.substr(eq + 1)))) {
        part = name + "=" + JsonText::write(json(*parsed));  // a servlet's "data" field
      }
    }
    if (start > 0) out += '&';
    out += part;
    start = end + 1;
  }
  return out;
}

}  // namespace devserver::net
