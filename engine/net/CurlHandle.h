#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// One libcurl easy handle with the engine's transfer rules: http and https only, TLS peer and host verified,
// no redirects, no signals. Owned by one thread at a time.
class CurlHandle {
 public:
  CurlHandle();
  ~CurlHandle();
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  // False when libcurl could not make a handle.
  bool valid() const { return _handle != nullptr; }
  CURL* get() const { return _handle; }
  // Address and time-outs in seconds (0 = none) of the next transfer; totalSeconds bounds the whole transfer.
  void configure(const std::string& url, long connectSeconds, long totalSeconds);
  // Fails a transfer that moves no byte for this many seconds (0 = never).
  void failWhenStalled(long seconds) { failWhenStalled(_handle, seconds); }
  // The same for a handle made elsewhere; false when libcurl refuses the options.
  static bool failWhenStalled(CURL* handle, long seconds);
  // The status of the last transfer (0 when none was received).
  long status() const;
  // libcurl's message for a failed transfer, falling back to the code's text.
  std::string errorText(CURLcode code) const;

  // libcurl's global set-up, once per process and before any worker uses it.
  static void initGlobal();

 private:
  CURL* _handle = nullptr;
  char _error[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
