#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "base/DateTime.h"

// One game server as the client knows it: its base address, the zone session and the server clock taken at
// the last synchronisation. Two exist for the process: the gate that lists the zones and the chosen zone.
// Main thread only, except the channel strings, which the Java side may read from any thread.
class HttpHost {
 public:
  // The platform gate; made empty on first use, never destroyed.
  static HttpHost* Gate();
  // The chosen game zone; made empty on first use, never destroyed.
  static HttpHost* Host();

  // "%s/%s?gsessionId=%s" with the session, else "%s/%s".
  std::string make(const std::string& servlet, bool withSession) const;
  // The host name alone: without "http://", without the port and the path.
  std::string getIpAddress() const;
  // Forgets the address, the session and the identities; the clock pair stays.
  void reset();

  // Server now in ms: the server clock at sync plus the device time elapsed since.
  std::int64_t getServerTime() const;
  std::int64_t getServerTimeSec() const { return getServerTime() / 1000; }
  DateTime getServerDateTime() const;
  // Device time in ms, the clock the pair is measured against.
  static std::int64_t deviceTimeMs();

  // Scheme, host, optional port and path, without a trailing "/".
  void setBaseAddress(std::string address) { _baseAddress = std::move(address); }
  const std::string& baseAddress() const { return _baseAddress; }
  void setSessionId(std::string sessionId) { _sessionId = std::move(sessionId); }
  const std::string& sessionId() const { return _sessionId; }
  // The player's account id on the zone, in decimal.
  void setUserId(std::string userId) { _userId = std::move(userId); }
  const std::string& userId() const { return _userId; }
  void setToken(std::string token) { _token = std::move(token); }
  const std::string& token() const { return _token; }

  // Server time and device time, both in ms, taken at the same moment.
  void setClockPair(std::int64_t serverMs, std::int64_t localMs);
  std::int64_t serverClockAtSync() const { return _serverClockAtSync; }
  std::int64_t localClockAtSync() const { return _localClockAtSync; }

  // From the zone login reply; copies, safe on any thread.
  void setChannelToken(std::string token);
  std::string channelToken() const;
  void setChannelUserId(std::string userId);
  std::string channelUserId() const;

 private:
  HttpHost() = default;

  std::string _baseAddress;
  std::string _sessionId;
  std::string _userId;
  std::string _token;
  std::int64_t _serverClockAtSync = 0;
  std::int64_t _localClockAtSync = 0;
  mutable std::mutex _channelMutex;  // guards the two channel strings
  std::string _channelToken;
  std::string _channelUserId;
};
