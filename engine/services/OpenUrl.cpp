/*
 * Checks a web address by its characters, scheme and authority, then passes it to the installed
 * hook or, without one, to the log. The hook and the list of accepted addresses live in one
 * process-wide object with no lock. Accepted addresses are stored in full, while the log lines get
 * a redacted form.
 */
#include "engine/services/OpenUrl.h"

#include <cctype>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Opener {
  OpenUrlHook hook;
  std::vector<std::string> opened;
};

Opener& opener() {
  static Opener* o = new Opener();  // kept until exit
  return *o;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// "host" or "host:port" after any "user@"; an IPv6 literal stays in its brackets.
bool validAuthority(const std::string& authority) {
  // The last "@" ends the user part, so "a@b@host" gives "host".
  std::string hostPort = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  std::size_t colon = hostPort.rfind(':');
  // A colon with "]" after it belongs to an IPv6 literal: "[::1]" has no port, "[::1]:80" has port
  // 80.
  if (colon != std::string::npos && hostPort.find(']', colon) == std::string::npos) {
    std::string port = hostPort.substr(colon + 1);
    hostPort.resize(colon);
    // Checked before std::stol, which throws on empty or overflowing text; five digits fit a long.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long value = std::stol(port);
    if (value < 1 || value > 65535) return false;
  }
  // Catches ":80", which has a port but no host.
  return !hostPort.empty() && hostPort != "[]";
}

}  // namespace

void setOpenUrlHook(OpenUrlHook hook) { opener().hook = std::move(hook); }

bool isOpenableUrl(const std::string& url) {
  for (char c : url) {
    // Unsigned, so that bytes from 0x80 up don't turn negative and fail the test for blanks.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '\\') return false;
  }
  std::size_t start;
  if (startsWithNoCase(url, "http://"))
    start = 7;
  else if (startsWithNoCase(url, "https://"))
    start = 8;
  else
    return false;
  // Cutting here keeps an "@" or ":" in the path or query out of the host check.
  std::size_t end = url.find_first_of("/?#", start);
  return validAuthority(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::logf(LogLevel::Warn, "engine", "open url: refused %s", Log::redactUrl(url).c_str());
    return false;
  }
  Opener& o = opener();
  // Recorded before the hook runs, so the hook already finds the address in openedUrls().
  o.opened.push_back(url);
  if (o.hook)
    o.hook(url);
  else
    Log::logf(LogLevel::Info, "engine", "open url: %s", Log::redactUrl(url).c_str());
  return true;
}

const std::vector<std::string>& openedUrls() { return opener().opened; }

void forgetOpenedUrls() { opener().opened.clear(); }

}  // namespace engine
