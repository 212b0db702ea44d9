/*
 * Turns a ws or wss URL into its secure flag, host, port and target, and builds the Host header
 * text from them. parse takes the scheme off first, refuses blanks and control characters, cuts
 * the rest at the first slash or question mark, then reads host and port. It fills a local struct
 * and copies it out at the end, so a refused URL leaves the caller's struct untouched.
 */
#include "engine/net/WsAddress.h"

#include <cctype>

namespace engine {
namespace {

bool validHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'; }

}  // namespace

bool WsAddress::parse(const std::string& url, WsAddress* out) {
  WsAddress a;
  std::string rest;
  if (url.compare(0, 5, "ws://") == 0) {
    rest = url.substr(5);
  } else if (url.compare(0, 6, "wss://") == 0) {
    a.secure = true;
    rest = url.substr(6);
  } else {
    return false;
  }
  // Runs before the split because the target gets no other check.
  for (char c : rest) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  std::size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  if (slash != std::string::npos) a.target = rest[slash] == '/' ? rest.substr(slash) : "/" + rest.substr(slash);
  if (authority.find('@') != std::string::npos) return false;

  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string::npos || close == 1) return false;
    a.host = authority.substr(1, close - 1);
    for (char c : a.host) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return false;
      portText = after.substr(1);
      if (portText.empty()) return false;
    }
  } else {
    std::size_t colon = authority.find(':');
    a.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return false;
    }
    for (char c : a.host) {
      if (!validHostChar(c)) return false;
    }
  }
  if (a.host.empty()) return false;

  if (portText.empty()) {
    a.port = a.secure ? 443 : 80;
  } else {
    // Five digits reach at most 99999, so the sum cannot overflow before the range check.
    if (portText.size() > 5) return false;
    long port = 0;
    for (char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return false;
    a.port = static_cast<std::uint16_t>(port);
  }
  if (out) *out = a;
  return true;
}

std::string WsAddress::hostHeader() const {
  // Only a bracketed literal can leave a colon in host, so "::1" with port 80 becomes "[::1]:80".
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return h + ":" + std::to_string(port);
}

}  // namespace engine
