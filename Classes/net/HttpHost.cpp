/*
 * Keeps two process-wide server records, builds servlet addresses from a base address and session,
 * and estimates server time from one pair of clock readings. The plain fields are used without a
 * lock, while the channel strings are read and written under _channelMutex and returned as copies.
 * Until setClockPair() runs, both readings are 0 and server time equals device time.
 */
#include "net/HttpHost.h"

#include "engine/base/Clock.h"

HttpHost* HttpHost::Gate() {
  static HttpHost* gate = new HttpHost();  // kept until exit
  return gate;
}

HttpHost* HttpHost::Host() {
  static HttpHost* host = new HttpHost();  // kept until exit
  return host;
}

std::string HttpHost::make(const std::string& servlet, bool withSession) const {
  std::string address = _baseAddress + "/" + servlet;
  if (withSession) address += "?gsessionId=" + _sessionId;
  return address;
}

std::string HttpHost::getIpAddress() const {
  std::string host = _baseAddress;
  static const std::string kScheme = "http://";
  std::size_t scheme = host.find(kScheme);
  if (scheme != std::string::npos) host.erase(0, scheme + kScheme.size());
  // Cutting at the first ':' drops the port with all after it; without a port, the cut at '/'
  // below drops the path. When the mark is absent, find() gives npos and substr() keeps the whole
  // text.
  host = host.substr(0, host.find(':'));
  return host.substr(0, host.find('/'));
}

void HttpHost::reset() {
  _sessionId.clear();
  _baseAddress.clear();
  _userId.clear();
  _token.clear();
  std::lock_guard<std::mutex> lock(_channelMutex);
  _channelUserId.clear();
  _channelToken.clear();
}

std::int64_t HttpHost::deviceTimeMs() { return engine::Clock::wallMs(); }

// With a server reading of 10000 taken at local 4000, a device clock of 4500 gives 10500.
std::int64_t HttpHost::getServerTime() const { return _serverClockAtSync + (deviceTimeMs() - _localClockAtSync); }

DateTime HttpHost::getServerDateTime() const { return DateTime(static_cast<long>(getServerTimeSec())); }

void HttpHost::setClockPair(std::int64_t serverMs, std::int64_t localMs) {
  _serverClockAtSync = serverMs;
  _localClockAtSync = localMs;
}

void HttpHost::setChannelToken(std::string token) {
  std::lock_guard<std::mutex> lock(_channelMutex);
  _channelToken = std::move(token);
}

std::string HttpHost::channelToken() const {
  std::lock_guard<std::mutex> lock(_channelMutex);
  return _channelToken;
}

void HttpHost::setChannelUserId(std::string userId) {
  std::lock_guard<std::mutex> lock(_channelMutex);
  _channelUserId = std::move(userId);
}

std::string HttpHost::channelUserId() const {
  std::lock_guard<std::mutex> lock(_channelMutex);
  return _channelUserId;
}
